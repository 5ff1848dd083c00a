; The Windows setup program: installs the desktop program (gridwell.exe), gridwell-cli.exe, the
; user manual and the samples under Program Files, with a Start-menu entry, an uninstaller and
; an entry in the list of installed programs. Made by the Windows build
; (packaging/windows/CMakeLists.txt):
;   makensis -DVERSION=V -DGRIDWELL_EXE=F -DCLI_EXE=F -DSOURCE=ROOT -DOUTFILE=F [-DICON=F] gridwell.nsi
; Silent install: gridwell-setup-V.exe /S [/D=FOLDER]; silent removal: uninstall.exe /S.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Gridwell"
!define PROGRAM_KEY "Software\Gridwell"

Name "Gridwell"
Caption "Gridwell ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Gridwell"
InstallDirRegKey HKLM "${PROGRAM_KEY}" "InstallDir"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show

!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!define MUI_FINISHPAGE_RUN "$INSTDIR\gridwell.exe"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

; The files the setup program puts in place, and the uninstaller takes away: every one of them
; is named here once, for both.
!macro ProgramFiles Action
  !insertmacro ${Action} "" "${GRIDWELL_EXE}" "gridwell.exe"
  !insertmacro ${Action} "" "${CLI_EXE}" "gridwell-cli.exe"
  !insertmacro ${Action} "manual" "${SOURCE}/docs/manual/gridwell-manual.html" "gridwell-manual.html"
  !insertmacro ${Action} "manual" "${SOURCE}/docs/manual/gridwell-manual.doc" "gridwell-manual.doc"
  !insertmacro ${Action} "samples" "${SOURCE}/samples/materials.xlsx" "materials.xlsx"
  !insertmacro ${Action} "samples" "${SOURCE}/samples/boq.xlsx" "boq.xlsx"
  !insertmacro ${Action} "samples" "${SOURCE}/samples/survey.dxf" "survey.dxf"
  !insertmacro ${Action} "samples" "${SOURCE}/samples/site-notes.docx" "site-notes.docx"
  !insertmacro ${Action} "samples" "${SOURCE}/samples/site-notes.txt" "site-notes.txt"
!macroend

!macro PutFile Folder Source Name
  SetOutPath "$INSTDIR\${Folder}"
  File "/oname=${Name}" "${Source}"
!macroend

!macro RemoveFile Folder Source Name
  Delete "$INSTDIR\${Folder}\${Name}"
!macroend

Section "Gridwell"
  SetShellVarContext all
  !insertmacro ProgramFiles PutFile
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\Gridwell"
  CreateShortcut "$SMPROGRAMS\Gridwell\Gridwell.lnk" "$INSTDIR\gridwell.exe"
  CreateShortcut "$SMPROGRAMS\Gridwell\Gridwell 使用说明.lnk" "$INSTDIR\manual\gridwell-manual.html"
  CreateShortcut "$SMPROGRAMS\Gridwell\卸载 Gridwell.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${PROGRAM_KEY}" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Gridwell"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Gridwell"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\gridwell.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  !insertmacro ProgramFiles RemoveFile
  ; The options file a copy run from this folder kept beside itself (where the folder was
  ; writable); an installed copy keeps the user's own in %APPDATA%\Gridwell, which stays.
  Delete "$INSTDIR\gridwell.opt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR\manual"
  RMDir "$INSTDIR\samples"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\Gridwell\Gridwell.lnk"
  Delete "$SMPROGRAMS\Gridwell\Gridwell 使用说明.lnk"
  Delete "$SMPROGRAMS\Gridwell\卸载 Gridwell.lnk"
  RMDir "$SMPROGRAMS\Gridwell"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "${PROGRAM_KEY}"
SectionEnd

// Everything a test or tool needs to build and run the stand-in spreadsheet program.
#pragma once

#include "platform/sheet_palette.h"
#include "standins/sheet/application.h"
#include "standins/sheet/autofit.h"
#include "standins/sheet/number_display.h"
#include "standins/sheet/value_input.h"
#include "standins/sheet/workbook.h"
#include "standins/sheet/worksheet.h"

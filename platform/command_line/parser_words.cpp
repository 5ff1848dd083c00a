/*
 * Turns a command line into the reversed word list CLI11's parse reads, and turns a CLI11
 * ArgumentMismatch back into the option it refused. parserWords splits each "--name=" into a name
 * and an empty value, raising first when the name is a flag. refusalOf reads the option's name out
 * of CLI11's message and looks in the original args for what was typed.
 */
#include "platform/command_line/parser_words.h"

namespace gw::command_line {

namespace {

// The option `name` of `app` or of one of its verbs.
const CLI::Option* optionNamed(const CLI::App& app, const std::string& name) {
  // The app's own option wins over a verb's option of the same name; verbs are searched in the
  // order CLI11 lists them.
  if (const CLI::Option* option = app.get_option_no_throw(name)) return option;
  for (const CLI::App* verb : app.get_subcommands({}))
    if (const CLI::Option* option = verb->get_option_no_throw(name)) return option;
  return nullptr;
}

// CLI11's message for a value given to a flag, which names the flag without its dashes.
constexpr std::string_view kFlagOverride = " was given a disallowed flag override";

}  // namespace

std::vector<std::string> parserWords(const CLI::App& app, const std::vector<std::string>& args) {
  std::vector<std::string> words;
  for (auto word = args.rbegin(); word != args.rend(); ++word) {
    // Only a word whose single '=' is its last character is split: "--pick=" (size 7, '=' at 6) is
    // split, while "--pick=a" and "--=" are kept as they are.
    if (word->size() > 3 && word->rfind("--", 0) == 0 && word->find('=') == word->size() - 1) {
      const std::string name = word->substr(0, word->size() - 1);
      const CLI::Option* option = optionNamed(app, name);
      if (option && option->get_expected_max() == 0)
        throw CLI::ArgumentMismatch::FlagOverride(name.substr(2));
      // The empty value goes in before the name because the list is read from its end, so "--pick"
      // is read first and then its value.
      words.emplace_back();
      words.push_back(name);
      continue;
    }
    words.push_back(*word);
  }
  return words;
}

std::string wordedAsArgument(const Refusal& refusal) {
  if (refusal.valueOnFlag) return "unknown argument '" + refusal.given + "'";
  return refusal.option + " needs a value";
}

Refusal refusalOf(const CLI::ArgumentMismatch& error, const std::vector<std::string>& args) {
  const std::string message = error.what();
  Refusal refusal;
  if (message.ends_with(kFlagOverride)) {
    refusal.valueOnFlag = true;
    // The message names the flag without dashes, so "quiet was given..." becomes option "--quiet".
    refusal.option = "--" + message.substr(0, message.size() - kFlagOverride.size());
    refusal.given = refusal.option;
    for (const std::string& a : args) {
      // A value given as "--quiet=1" is reported as typed; without such an argument, `given` stays
      // "--quiet".
      if (a.rfind(refusal.option + "=", 0) == 0) {
        refusal.given = a;
        break;
      }
    }
    return refusal;
  }
  // "NAME: 1 required TEXT missing"
  refusal.option = message.substr(0, message.find(':'));
  refusal.given = refusal.option;
  return refusal;
}

}  // namespace gw::command_line

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

// The one language a program speaks for the whole run: Chinese, the texts as the tool was
// written in, unless --lang en asks for English. The system's locale does not switch it and
// nothing is kept between runs.
namespace Language {

enum class Code { Chinese, English };

// The option's name, "lang", and its two values.
inline constexpr char Option[] = "lang";
inline constexpr char ChineseValue[] = "zh";
inline constexpr char EnglishValue[] = "en";

// What --lang VALUE or --lang=VALUE among the arguments asks for, before any parser has run
// (the texts of --help and of the parser's own messages depend on it). A value that is
// neither is left to the command line to refuse; meanwhile Chinese.
[[nodiscard]] Code fromArguments(int argc, char *argv[]);

// Installs the tool's texts and Qt's own in that language on the application: for
// English the tool's English translations, for Chinese Qt's Chinese texts (the tool's
// own need none). False when Qt's Chinese translation is not installed.
bool install(QCoreApplication &app, Code code);

// What the last install() installed; Chinese before it.
[[nodiscard]] Code current();

} // namespace Language

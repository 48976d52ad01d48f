// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <initializer_list>
#include <optional>

class QCommandLineOption;
class QCommandLineParser;
class QCoreApplication;

// What the command line of every program shares: --help, --help-all and --version print
// Qt's texts and end the program with status 0; a bad argument is named on standard error
// and ends it with status BadArguments, before any window opens.
namespace CommandLine {

inline constexpr int BadArguments = 2;

// Sets a program's description and options on a parser.
using Describe = void (*)(QCommandLineParser &parser);
// A program's own check of the values parsed: the message for the first bad one, or nothing.
using Check = std::optional<QString> (*)(const QCommandLineParser &parser);

// Names the application and gives it the project's version, which --version prints.
// Called before the application object exists, it holds for every one made after.
void nameProgram(const QString &name);
// Adds --help (with --help-all), --version and --lang to the parser.
void addStandardOptions(QCommandLineParser &parser);
// The program speaks the language --lang asks for from here on, Qt's own texts (its
// command-line messages, standard buttons) included; before any parser runs. False when
// Chinese was asked for and Qt's Chinese translation is not installed.
bool speak(QCoreApplication &app, int argc, char *argv[]);
// For a windowed program that takes no positional arguments, before its application
// object: answers --help and --version, and refuses a bad argument (parseOptionsOnly()
// and check), ending the program, so that both work on a terminal without a display.
// Returns for anything else, which parseOptionsOnly() handles once the window toolkit has
// started: the toolkit's own options (-platform …) and --help-all, which lists them, need it.
void answerWithoutDisplay(int argc, char *argv[], Describe describe, Check check = nullptr);
// Parses the application's arguments. --help, --help-all and --version are answered and
// the program ends; an unknown option or a missing value gives the message saying so.
// Positional arguments are left to the caller.
[[nodiscard]] std::optional<QString> parse(QCommandLineParser &parser);
// As parse(), for a program that takes no positional arguments: any is named as extra;
// then the program's check, if any.
[[nodiscard]] std::optional<QString> parseOptionsOnly(QCommandLineParser &parser, Check check = nullptr);
// Qt's message for a failed parse, with each option it does not know shown as TypedText
// shows a text.
[[nodiscard]] QString parseError(const QCommandLineParser &parser);
// The message naming positional arguments a program does not take, as TypedText shows them.
[[nodiscard]] QString strayArguments(const QCommandLineParser &parser);
// What the command line of a program that reads its own values asks for.
enum class Outcome { Run, Help, Version, Error };
// For such a program, before it reads its values: Help (also for --help-all) and Version
// when they are given, whatever else is wrong; Error, with the message, for what Qt
// refuses, a positional argument and one of the options given more than once (its
// second value would be dropped without a word); Run otherwise.
[[nodiscard]] Outcome parseOwnValues(QCommandLineParser &parser, const QStringList &arguments,
                                     std::initializer_list<const QCommandLineOption *> once, QString &error);
// A number written in decimal digits only (at most nine): no sign, blank or other notation
// a number parser would let through.
[[nodiscard]] std::optional<int> decimal(const QString &text);
// --network-allowance MS, for every program that talks on a line: what a network line adds
// to every answer's time, fixed instead of measured from its replies.
[[nodiscard]] QCommandLineOption networkAllowanceOption();
// Its value, 0 … LineTime::LongestNetworkAllowance ms; nothing, with the message quoting
// it, for any other text.
[[nodiscard]] std::optional<std::chrono::milliseconds> networkAllowance(const QString &text, QString &error);
// Prints "<program>: <message>" on standard error; BadArguments, for main() to return.
[[nodiscard]] int fail(const QString &message);

} // namespace CommandLine

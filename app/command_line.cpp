// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "app/command_line_text.h"

#include <QCommandLineParser>
#include <QSet>
#include <cstdio>

namespace orvalin {

namespace {

namespace text = command_line_text;

constexpr int kUsageError = 2; // the shells' and getopt programs' status for a usage error

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// The options QGuiApplication, QApplication and the X11 and Wayland platforms take out of the
// command line themselves, with and without a value. Qt also takes them with two dashes.
const QSet<QString>& qtOptionsWithValue() {
    static const QSet<QString> options{
        QStringLiteral("platform"),
        QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"),
        QStringLiteral("plugin"),
        QStringLiteral("qwindowgeometry"),
        QStringLiteral("geometry"),
        QStringLiteral("qwindowtitle"),
        QStringLiteral("title"),
        QStringLiteral("qwindowicon"),
        QStringLiteral("icon"),
        QStringLiteral("session"),
        QStringLiteral("style"),
        QStringLiteral("stylesheet"),
        QStringLiteral("display"),
        QStringLiteral("name"),
    };
    return options;
}

const QSet<QString>& qtFlags() {
    static const QSet<QString> options{
        QStringLiteral("reverse"), QStringLiteral("testability"), QStringLiteral("widgetcount"),
        QStringLiteral("nograb"),  QStringLiteral("dograb"),      QStringLiteral("sync"),
    };
    return options;
}

// The arguments without Qt's own options, which Qt takes once it starts.
QStringList withoutQtOptions(const QStringList& arguments) {
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (i == 0 || !argument.startsWith(u'-') || argument == QStringLiteral("--")) {
            rest << argument;
            continue;
        }
        const QString option = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
        const QString name = option.section(u'=', 0, 0);
        if (qtOptionsWithValue().contains(name)) {
            if (!option.contains(u'=') && i + 1 < arguments.size())
                ++i; // its value
            continue;
        }
        if (qtFlags().contains(option) || option.startsWith(QStringLiteral("qmljsdebugger=")))
            continue;
        rest << argument;
    }
    return rest;
}

QCommandLineOption optionOf(const text::Option& option) {
    return QCommandLineOption(
        {QString::fromUtf8(option.shortName), QString::fromUtf8(option.longName)},
        QString::fromUtf8(option.description));
}

} // namespace

std::optional<int> answerCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(text::kDescription));
    // Declared by hand instead of addHelpOption(), which would add --help-all as well.
    const QCommandLineOption help = optionOf(text::kHelp);
    const QCommandLineOption version = optionOf(text::kVersion);
    parser.addOption(help);
    parser.addOption(version);

    // The parser names the program after the path it was started by, or a placeholder before
    // Qt starts: the usage line names the command as the user types it, whenever it is shown.
    QString usage = parser.helpText();
    usage.replace(0, usage.indexOf(u'\n'), QStringLiteral("Usage: orvalin [options]"));
    const bool parsed = parser.parse(withoutQtOptions(arguments));
    if (!parsed || !parser.positionalArguments().isEmpty()) {
        const QString error = parsed ? QStringLiteral("Unexpected argument '%1'.")
                                           .arg(parser.positionalArguments().constFirst())
                                     : parser.errorText();
        print(stderr, QStringLiteral("orvalin: %1\n%2").arg(error, usage));
        return kUsageError;
    }
    if (parser.isSet(help)) {
        print(stdout, usage);
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("orvalin %1\n%2")
                          .arg(QStringLiteral(ORVALIN_VERSION), QString::fromUtf8(text::kLicence)));
        return 0;
    }
    return std::nullopt;
}

} // namespace orvalin

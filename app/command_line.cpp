#include "app/command_line.h"

#include <QCommandLineParser>
#include <cstdio>

namespace orvalin {

namespace {

constexpr int kUsageError = 2; // the shells' and getopt programs' status for a usage error

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

std::optional<int> answerCommandLine(const QStringList& arguments, QtOptions qtOptions) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Orvalin, a desktop metronome. Media keys, foot pedals and the desktop's "
                       "player controls start and stop it while it runs."));
    // Declared by hand instead of addHelpOption(), which would add --help-all as well.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information."));
    parser.addOption(help);
    parser.addOption(version);

    // The parser names the program after the path it was started by, or a placeholder before
    // Qt starts: the usage line names the command as the user types it, whenever it is shown.
    QString usage = parser.helpText();
    usage.replace(0, usage.indexOf(u'\n'), QStringLiteral("Usage: orvalin [options]"));
    const bool parsed = parser.parse(arguments);
    if (!parsed || !parser.positionalArguments().isEmpty()) {
        if (qtOptions == QtOptions::Present)
            return std::nullopt;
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
        print(stdout, QStringLiteral("orvalin %1\n").arg(QStringLiteral(ORVALIN_VERSION)));
        return 0;
    }
    return std::nullopt;
}

} // namespace orvalin

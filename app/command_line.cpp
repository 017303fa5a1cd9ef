#include "app/command_line.h"

#include "app/command_line_text.h"

#include <QCommandLineParser>
#include <cstdio>

namespace orvalin {

namespace {

namespace text = command_line_text;

constexpr int kUsageError = 2; // the shells' and getopt programs' status for a usage error

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

QCommandLineOption optionOf(const text::Option& option) {
    return QCommandLineOption(
        {QString::fromUtf8(option.shortName), QString::fromUtf8(option.longName)},
        QString::fromUtf8(option.description));
}

} // namespace

std::optional<int> answerCommandLine(const QStringList& arguments, QtOptions qtOptions) {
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
        print(stdout, QStringLiteral("orvalin %1\n%2")
                          .arg(QStringLiteral(ORVALIN_VERSION), QString::fromUtf8(text::kLicence)));
        return 0;
    }
    return std::nullopt;
}

} // namespace orvalin

// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the manual page from its template, filling in the version, the date and the options
// from the same table --help prints, so the page cannot describe options the program lacks.
//
// Usage: orvalin_make_manpage <template> <output> <version> <date>

#include "app/command_line_text.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

namespace text = orvalin::command_line_text;

// Text as roff shows it literally: hyphens as minus signs (options are typed with them), a
// backslash escaped, and no line taken for a request by its first character.
std::string roff(const std::string& plain) {
    std::string out;
    for (const char c : plain) {
        if (c == '-')
            out += "\\-";
        else if (c == '\\')
            out += "\\e";
        else
            out += c;
    }
    if (!out.empty() && (out.front() == '.' || out.front() == '\''))
        out.insert(0, "\\&");
    return out;
}

std::string optionsSection() {
    std::string out;
    for (const auto& option : text::kOptions) {
        out += ".TP\n.BR " + roff(std::string("-") + option.shortName) + " \", \" " +
               roff(std::string("--") + option.longName) + "\n" + roff(option.description) + "\n";
    }
    out.pop_back(); // the template's line break follows
    return out;
}

void replace(std::string& page, const std::string& placeholder, const std::string& value) {
    for (auto at = page.find(placeholder); at != std::string::npos;
         at = page.find(placeholder, at + value.size()))
        page.replace(at, placeholder.size(), value);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: orvalin_make_manpage <template> <output> <version> <date>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string page = buffer.str();
    replace(page, "@DESCRIPTION@", roff(text::kDescription));
    replace(page, "@OPTIONS@", optionsSection());
    replace(page, "@VERSION@", argv[3]);
    replace(page, "@DATE@", argv[4]);

    std::ofstream out(argv[2], std::ios::binary);
    out << page;
    out.close();
    if (!out) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}

/*
 * Turns each CR, LF, CR LF or LF CR in a message into a single newline for console output.
 */
#include "cli/console_host.h"

namespace tx {

std::string consoleText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            out.push_back(c);
            continue;
        }
        out.push_back('\n');
        const char pair = c == '\r' ? '\n' : '\r';
        // Example: "a\r\n\nb" gives "a\n\nb": CR LF is one break, and the LF after it is another.
        if (i + 1 < text.size() && text[i + 1] == pair) ++i;
    }
    return out;
}

} // namespace tx

/*
 * Breaks text greedily, one UTF-8 sequence at a time, asking the caller's measurer for the width
 * of the whole candidate line.
 */
#include "engine/render/text_layout.h"

#include <algorithm>

namespace engine {

size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::vector<TextLine> wrapText(const std::string& utf8, float boxWidth,
                               const std::function<float(const std::string&)>& width) {
    std::vector<TextLine> lines;
    size_t start = 0;
    // The <= gives a trailing line break its own empty line: "a\n" yields "a" and "".
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string::npos) end = utf8.size();
        std::string paragraph = utf8.substr(start, end - start);
        std::string line;
        for (size_t i = 0; i < paragraph.size();) {
            // A sequence cut off by the paragraph's end takes just the bytes left.
            size_t n =
                std::min(utf8SequenceLength(static_cast<unsigned char>(paragraph[i])), paragraph.size() - i);
            std::string next = line + paragraph.substr(i, n);
            // A line's first character is accepted even if wider than the box, so no empty line is
            // pushed.
            if (boxWidth > 0 && !line.empty() && width(next) > boxWidth) {
                lines.push_back({line, width(line)});
                line = paragraph.substr(i, n);
            } else {
                line = std::move(next);
            }
            i += n;
        }
        lines.push_back({line, width(line)});
        start = end + 1;
    }
    return lines;
}

}  // namespace engine

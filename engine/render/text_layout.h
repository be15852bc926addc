#pragma once
// Line breaking shared by the hosts' text back ends: paragraphs split at "\n", wrapped before the
// character that would pass a bounded width, measured by the host's own font.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

// One laid-out line.
struct TextLine {
    std::string text;  // UTF-8, without the line break
    float width = 0;   // as the measurer reports it
};

// The lines of utf8 and their widest extent. width measures one line; boxWidth 0 = no wrapping.
std::vector<TextLine> wrapText(const std::string& utf8, float boxWidth,
                               const std::function<float(const std::string&)>& width);

// Byte length of the UTF-8 sequence starting with this byte (1 for a stray byte).
size_t utf8SequenceLength(unsigned char lead);

}  // namespace engine

#pragma once
// Builds node trees from layout files (one JSON schema for ".json", ".ExportJson" and ".csb"; see
// README.md beside this file). Failures never throw: they give null and one log line.

#include <string>

#include "engine/node/node.h"

namespace engine {

// The root node of the layout file found through the search paths; null when missing or malformed.
Ptr<Node> loadLayout(const std::string& assetPath);
// The same from a document in memory; nameForLog names it in the log line.
Ptr<Node> parseLayout(const std::string& jsonText, const std::string& nameForLog);

}  // namespace engine

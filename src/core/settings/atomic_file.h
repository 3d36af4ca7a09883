#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tx {

// Replaces `path` with `bytes` so that a reader (or a crash) sees either the old file or the whole
// new one: the bytes go to a temporary file in the same folder, are flushed to disk, and the
// temporary file is renamed over `path`. Returns true on success; on failure returns false, leaves
// `path` as it was, removes the temporary file and puts a short English reason into `*error`
// (when given). Any thread; two writers of the same path race only on which one wins.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

} // namespace tx

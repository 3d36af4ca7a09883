#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

// FAT short (8.3) names of the folders on the sound module's card, which the module reads from
// PATH.TXT. On a VFAT mount the names come from the file system itself; elsewhere (another file
// system, a folder that stands for a card) they are computed by the standard alias rule.

// The alias of `name` among the names of its folder, in their order (`siblings`, `name` among
// them): upper case, characters FAT does not allow as "_", a base of at most eight and an
// extension of at most three characters; a name that does not fit so gets "~N" after six
// characters of its base, N the lowest number no earlier sibling's alias uses.
std::string aliasFor(std::string_view name, const std::vector<std::string>& siblings);

// The short name of the entry `name` in `folder`: from the file system when it offers one, else
// aliasFor() among the folder's entries in name order.
std::string shortName(const std::filesystem::path& folder, const std::string& name);

} // namespace tx

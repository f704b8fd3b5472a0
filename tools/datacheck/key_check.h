// Names that share a key: the program keeps its named records (story pages, shop items,
// trophies, the modes' records, sound sets, music segments, fonts, cursors, dialog scenes,
// sprites, skins, characters) and the archive's files under the 32-bit hash of their name
// (letters a-z folded), so two different names of one hash are one key and the second is left
// out where the program reads them. Each such pair is a finding, one line a pair, so a maker
// renames one before a player meets it.
#pragma once

#include <vector>

#include "datacheck/data_files.h"
#include "datacheck/finding.h"

namespace datacheck {

// Its data files are run through `files`.
std::vector<Finding> CheckSharedKeys(const Options& options, DataFiles& files);

}  // namespace datacheck

// Editing the table of registered user tags: adding, changing, deleting and
// moving entries of SettingsRecord::UserTags, never beyond 20 entries.
//
// The user-tag editor applies these to the table as its buttons are
// pressed; entries are numbered from 1 as the editor's list lines are.
#pragma once

#include "settings/Settings.h"

namespace pcorn {

// Appends tag as entry UserTagCount + 1. False, changing nothing, when the
// table already holds 20 entries.
bool AddUserTag(SettingsRecord& settings, const UserTag& tag);

// Replaces entry k (1 to the count). False for any other k.
bool ReplaceUserTag(SettingsRecord& settings, int k, const UserTag& tag);

// Removes entry k, moving the entries after it up one place. False for a k
// outside 1 to the count.
bool DeleteUserTag(SettingsRecord& settings, int k);

// Exchanges entry k with the one above (k - 1) or below (k + 1). False,
// changing nothing, when there is no such neighbour or k is not an entry.
bool MoveUserTagUp(SettingsRecord& settings, int k);
bool MoveUserTagDown(SettingsRecord& settings, int k);

} // namespace pcorn

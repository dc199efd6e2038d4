/*
 * Edits the tag table in place so that the used entries stay packed at its front, entry k at index
 * k - 1. Each routine tests its arguments and the count first, and touches the record only when it
 * is going to return true.
 */
#include "settings/UserTagList.h"

#include <utility>

namespace pcorn {

namespace {

// The test against kMaxUserTags keeps k - 1 inside the array even if the count were larger than
// the table.
bool isEntry(const SettingsRecord& settings, int k) {
    return k >= 1 && k <= settings.UserTagCount && k <= kMaxUserTags;
}

} // namespace

bool AddUserTag(SettingsRecord& settings, const UserTag& tag) {
    if (settings.UserTagCount >= kMaxUserTags) return false;
    settings.UserTags[static_cast<std::size_t>(settings.UserTagCount)] = tag;
    ++settings.UserTagCount;
    return true;
}

bool ReplaceUserTag(SettingsRecord& settings, int k, const UserTag& tag) {
    if (!isEntry(settings, k)) return false;
    settings.UserTags[static_cast<std::size_t>(k - 1)] = tag;
    return true;
}

bool DeleteUserTag(SettingsRecord& settings, int k) {
    if (!isEntry(settings, k)) return false;
    // With k = 2 of four entries, index 2 moves to 1 and 3 to 2; the count then drops to 3, the
    // index of the freed place.
    for (int i = k; i < settings.UserTagCount; ++i)
        settings.UserTags[static_cast<std::size_t>(i - 1)] =
            std::move(settings.UserTags[static_cast<std::size_t>(i)]);
    --settings.UserTagCount;
    // The freed place holds nothing, so a later add starts from empty texts.
    settings.UserTags[static_cast<std::size_t>(settings.UserTagCount)] = UserTag{};
    return true;
}

bool MoveUserTagUp(SettingsRecord& settings, int k) {
    if (!isEntry(settings, k) || k == 1) return false;
    std::swap(settings.UserTags[static_cast<std::size_t>(k - 2)],
              settings.UserTags[static_cast<std::size_t>(k - 1)]);
    return true;
}

bool MoveUserTagDown(SettingsRecord& settings, int k) {
    if (!isEntry(settings, k) || k == settings.UserTagCount) return false;
    std::swap(settings.UserTags[static_cast<std::size_t>(k - 1)],
              settings.UserTags[static_cast<std::size_t>(k)]);
    return true;
}

} // namespace pcorn

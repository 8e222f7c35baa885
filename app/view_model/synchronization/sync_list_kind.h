// The synchronisation lists that end in the bar at their foot, by the numbers the bar has always
// been made with (the list's screen number less 7).
#pragma once

namespace tw::sync {

enum class SyncListKind {
    Import = 0,   // the documents to import
    Update = 1,   // the documents to update
    Shared = 2,   // the documents shared with the user
    Invalid = 3,  // the expired documents
};

// The kind made from a number: any number that is none of the first three is Invalid.
constexpr SyncListKind syncListKindOf(int number) {
    return number >= 0 && number <= 2 ? SyncListKind(number) : SyncListKind::Invalid;
}

}  // namespace tw::sync

// Named steps whose result a test can turn into a failure, the way a disk that cannot write its
// data back fails a sync, to check that every such failure is told and repaired at the next start.
// The variable TIDEWATCH_FAIL_AT, read once, names the step and optionally how many passes through
// it come first: "name" or "name:N" (the N-th pass fails, counting from 1). The steps:
// "file-sync" (a file's fsync), "folder-sync" (a folder's fsync), "syncfs" (a held folder's
// file system) and "commit" (a database commit that took place but reports a failed sync). Only
// the build the tests use has them (TW_TEST_HOOKS): in the program a user runs, no step fails.
#pragma once

#include "tw_test_hooks.h"

#include <QStringView>

namespace tw::fault_point {

#if TW_TEST_HOOKS
bool fails(QStringView name);
#else
inline bool fails(QStringView) { return false; }
#endif

}  // namespace tw::fault_point

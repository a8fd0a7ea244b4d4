// Golden files: whole expected outputs kept in tests/golden/ of the source tree and built into
// the test programs (so that the WebAssembly build, which reads no files, has them too). With
// STREETFOX_UPDATE_GOLDEN=1 in the environment, a comparison that fails writes what was produced
// into the source tree's file instead, says so, and passes: the run then shows which files changed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testing_support {

class RecordingPlatform;

// The contents of tests/golden/NAME as the build found it; a failure when there is none.
std::string goldenFile(std::string_view name);

// Whether `actual` is the golden file NAME, byte for byte.
testing::AssertionResult matchesGolden(std::string_view name, const std::string& actual);

// Whether the recorded timeline is the golden file NAME, compared as `timelineIs` compares.
testing::AssertionResult timelineMatchesGolden(const RecordingPlatform& platform,
                                               std::string_view name);

}  // namespace testing_support

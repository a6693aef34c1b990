/*
 * Compares two records one field at a time with non-fatal expectations, so a single test reports
 * every scalar field that is wrong. Each message names the field. The table is reported only at
 * its first differing entry, because a shifted table would otherwise give hundreds of failures.
 */
#pragma once
// Field by field comparison of records, naming the field that differs.
#include <gtest/gtest.h>

#include "saved_record.h"

namespace save_test {

inline void ExpectRecord(const SavedRecord& actual, const SavedRecord& expected) {
  EXPECT_EQ(actual.text1, expected.text1) << "text1";
  EXPECT_EQ(actual.clear_count, expected.clear_count) << "clear_count";
  EXPECT_EQ(actual.level, expected.level) << "level";
  EXPECT_EQ(actual.extra, expected.extra) << "extra";
  EXPECT_EQ(actual.best_time, expected.best_time) << "best_time";
  EXPECT_EQ(actual.text2, expected.text2) << "text2";
  EXPECT_EQ(actual.text3, expected.text3) << "text3";
  EXPECT_EQ(actual.text4, expected.text4) << "text4";
  // The loop runs over actual's table size and indexes expected with the same bound, so both
  // records must carry tables of equal length.
  for (size_t i = 0; i < actual.table.size(); ++i) {
    if (actual.table[i] != expected.table[i]) {
      ADD_FAILURE() << "table[" << i << "] is " << int{actual.table[i]} << ", expected "
                    << int{expected.table[i]} << " (first difference)";
      break;
    }
  }
}

}  // namespace save_test

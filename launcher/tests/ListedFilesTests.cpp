// The list's files apart from any window: rows through a filter while files keep
// coming, and the item a row launches where its text reads otherwise.
#include <gtest/gtest.h>

#include "launcher/ListedFiles.h"

namespace {

std::vector<std::string> Rows(const ListedFiles& listed) {
  std::vector<std::string> rows;
  for (size_t row = 0; row < listed.Rows(); ++row) rows.emplace_back(listed.Text(row));
  return rows;
}

}  // namespace

TEST(ListedFiles, FilesAddedWhileFilteredPassAsTheyWouldHaveAndWideningFindsTheRestAgain) {
  ListedFiles listed;
  listed.Add({{"data/a.rsw", ""}, {"data/model/ab.rsm", ""}});
  EXPECT_TRUE(listed.SetFilter("AB"));
  EXPECT_FALSE(listed.SetFilter("ab"));  // the same filter in another case
  // Added while filtered: only the passing ones become rows, at the end.
  EXPECT_EQ(listed.Add({{"data/model/b.rsm", ""}, {"data/model/cab.rsm", ""}}), 1u);
  EXPECT_EQ(Rows(listed), (std::vector<std::string>{"data/model/ab.rsm", "data/model/cab.rsm"}));
  EXPECT_EQ(listed.RowOf(3), 1u);
  EXPECT_EQ(listed.RowOf(0), std::nullopt);
  // Narrower, then wider again than before.
  listed.SetFilter("cab");
  EXPECT_EQ(Rows(listed), (std::vector<std::string>{"data/model/cab.rsm"}));
  listed.SetFilter(".rs");
  EXPECT_EQ(listed.Rows(), 4u);
  listed.SetFilter("");
  EXPECT_EQ(listed.Rows(), 4u);
  EXPECT_EQ(listed.FoundIndex(2), 2u);
}

TEST(ListedFiles, ARowShowsItsTextAndLaunchesItsItem) {
  ListedFiles listed;
  // A Korean name a Windows disk keeps as mojibake: shown as Korean, launched by the disk's name.
  listed.Add({{"data\\plain.rsw", ""}, {"data\\ÇÁ·ÐÅ×¶ó.rsw", "data\\프론테라.rsw"}});
  listed.SetFilter("프론");
  ASSERT_EQ(listed.Rows(), 1u);
  EXPECT_EQ(listed.Text(0), "data\\프론테라.rsw");
  EXPECT_EQ(listed.Item(0), "data\\ÇÁ·ÐÅ×¶ó.rsw");
  listed.SetFilter("");
  EXPECT_EQ(listed.Item(0), "data\\plain.rsw");
  listed.Clear();
  EXPECT_EQ(listed.Rows(), 0u);
  EXPECT_FALSE(listed.Filtered());
}

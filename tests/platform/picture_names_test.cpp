// The names the Print commands offer and save under.
#include <gtest/gtest.h>

#include "platform/picture_names.h"

namespace kv {
namespace {

TEST(PictureNamesTest, TheOfferedNameIsThePlansPathAsABitmap) {
    const struct {
        const char *planPath, *offered;
    } cases[] = {
        {"/home/ann/Plans/Smith.tdw", "/home/ann/Plans/Smith.bmp"},
        {"/home/ann/Plans/SMITH.TDW", "/home/ann/Plans/SMITH.bmp"},
        {"Untitled", "Untitled.bmp"},
        {"/home/ann/v1.2/plan", "/home/ann/v1.2/plan.bmp"},  // a dot in a folder is no extension
        {"", ".bmp"},
    };
    for (const auto& c : cases) EXPECT_EQ(pictureOfferedName(c.planPath), c.offered) << c.planPath;
}

TEST(PictureNamesTest, ThePiesNeverOverwriteAPlanOrAReport) {
    const struct {
        const char *chosen, *target;
    } cases[] = {
        {"/d/Smith.RPT", "/d/Smith.bmp"},    {"/d/Smith.tdw", "/d/Smith.bmp"},
        {"/d/Smith.JPG", "/d/Smith.JPG"},    {"/d/Mixed Case", "/d/Mixed Case"},
        {"/d/old.tdw/Shot", "/d/old.tdw/Shot"}, {"/d/Shot.tdw.png", "/d/Shot.tdw.png"},
        // The ROI calculator's and the Planner's pictures go by the same rule.
        {"/home/pat/Plans/Smith.RPT", "/home/pat/Plans/Smith.bmp"},
        {"/home/pat/old.rpt/Smith", "/home/pat/old.rpt/Smith"},
        {"/d/Planner.TDW", "/d/Planner.bmp"},
        {"Smith.bmp", "Smith.bmp"},
    };
    for (const auto& c : cases) EXPECT_EQ(pictureTargetPath(c.chosen), c.target) << c.chosen;
}

TEST(PictureNamesTest, TheGraphSavesABitmapNamedUpToTheFirstDot) {
    const struct {
        const char *chosen, *target;
    } cases[] = {
        {"/d/report.rpt", "/d/report.bmp"},
        {"/d/Graph.final.jpg", "/d/Graph.bmp"},
        {"/d/graph", "/d/graph.bmp"},
        {"/d/v1.2/graph", "/d/v1.2/graph.bmp"},  // dots in folders stay
        {"/d/.hidden", "/d/.hidden.bmp"},        // a leading dot does not cut the name
        {"graph.bmp", "graph.bmp"},
    };
    for (const auto& c : cases) EXPECT_EQ(graphPictureName(c.chosen), c.target) << c.chosen;
}

}  // namespace
}  // namespace kv

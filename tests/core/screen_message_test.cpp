// The bottom row's messages after completion covered the listing: the first
// message mends the listing, a message after that writes the bottom row
// alone. Judged by the screen and by the bytes zo sends to the console.
#include <gtest/gtest.h>

#include <string>

#include "sim/sim.h"

namespace {

const int PROMPT_ROW = 23;  // the ANSI console's 80 x 24
const std::string HEADER = " c:/work/*.*";
const std::string LISTED = "../          make.bat     qa.txt       qb.txt";

TEST(BottomRowMessage, AfterAMendedListingOnlyTheBottomRowIsWritten)
{
    struct Case {
        const char* what;
        std::string find;  // Tab lists qa.txt and qb.txt over the listing
        const char* first;  // the bottom row after the find
    };
    const Case cases[] = {
        {"after Not found", "/q\t\bMAKE\r", "Not found"},
        {"after the cursor moved to a match", "/q\t\bma\r", ""},
    };
    for (const Case& c : cases) {
        sim::reset();
        sim::set_screen_size(80, 24);
        sim::set_env("HOME", "c:/");
        sim::write_file("C:\\_ZORC", "term=tt\n");  // no view=
        for (const char* name : {"MAKE.BAT", "QA.TXT", "QB.TXT"}) sim::make_file(std::string("C:\\WORK\\") + name);
        sim::set_current("C:\\WORK");
        sim::keys(c.find);
        sim::snap();
        sim::keys("v");
        sim::snap();
        sim::Result r = sim::run();
        ASSERT_EQ(r.status, 0) << c.what << "\n" << r.failure;
        ASSERT_EQ(r.snapshots.size(), 2u) << c.what;
        const sim::Screen& mended = r.snapshots[0];
        EXPECT_EQ(mended.row(0), HEADER) << c.what << "\n" << mended.dump();
        EXPECT_EQ(mended.row(1), LISTED) << c.what << "\n" << mended.dump();
        EXPECT_EQ(mended.row(PROMPT_ROW), c.first) << c.what << "\n" << mended.dump();
        const sim::Screen& after = r.snapshots[1];
        EXPECT_EQ(after.row(1), LISTED) << c.what << "\n" << after.dump();
        EXPECT_EQ(after.row(PROMPT_ROW), "No command in _zorc") << c.what << "\n" << after.dump();

        // From the completion block to the second message the listing is
        // sent once, by the mend: drawn again for the message, the user
        // would see it repainted, flashing, under the message.
        const std::string& bytes = r.console_bytes;
        size_t from = bytes.find("Complement");
        size_t to = bytes.find("No command in _zorc", from);
        ASSERT_NE(to, std::string::npos) << c.what;
        int drawn = 0;
        for (size_t at = bytes.find(HEADER, from); at < to; at = bytes.find(HEADER, at + 1)) ++drawn;
        EXPECT_EQ(drawn, 1) << c.what << ": the listing was sent " << drawn
                            << " times after the block (once is the mend)";
    }
}

}  // namespace

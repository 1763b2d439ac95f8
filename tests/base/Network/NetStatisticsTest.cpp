/*
 * Feeds message and delay counts into one NetStatistics and checks the text Report returns: empty
 * below a second, then a quiet report, then one with figures.
 */
#include <gtest/gtest.h>

#include "base/Network/NetStatistics.h"

TEST(NetStatistics, ReportsAfterOneWholeSecond)
{
    NetStatistics statistics(1000, 0);
    EXPECT_EQ(statistics.Report(900, ""), "") << "0.9 s measured";
    const String quiet = statistics.Report(2000, "");
    EXPECT_NE(quiet.find("No message with timestamping information received"), String::npos);
    EXPECT_NE(quiet.find("Total received Packets: 0\n"), String::npos);
    EXPECT_NE(quiet.find("NO BASE TYPE [52]\n"), String::npos) << "every id listed as never received";

    for (int i = 0; i < 3; ++i)
        statistics.CountMessage(9, false, 10, 0.0);
    statistics.CountDelay(10);
    statistics.CountDelay(30);
    // The delays average (10 + 30) / 2 = 20, and three messages of 10 add up to 30. 2000 is passed
    // again, and a report is still due.
    const String report = statistics.Report(2000, "more");
    EXPECT_NE(report.find("MID_CLIENT_UPDATELOCATIONLIST\n                                       3             10"
                          "             30"),
              String::npos)
        << report;
    EXPECT_NE(report.find("Average: 20 ms\nMaximum: 30 ms"), String::npos);
    EXPECT_NE(report.find("Additional given Information: \nmore"), String::npos);
}

// The configuration form's WDS site surveys against simulated devices: the
// requests, the views from the devices' files, a row's BSSID into the
// remote AP edit, and a failed survey after another device's.
#include "FormE2E.h"
#include "platform/Paths.h"

namespace {

// "test" in the decimal-code form.
const char* const kSurvey = "\"116 101 115 116 \" 00:11:22:AA:BB:CC 80 5 36 1\n";

TEST_F(FormE2E, SurveyOfOneDeviceThenAFailedOneOfAnother) {
  Start(2);
  if (IsSkipped()) return;
  Give(1, QJsonObject{{"results", QJsonObject{{"wds_site_survey_11a", kSurvey}}}});
  Select(1);
  config->Btn11aSitesurveyClick(config->Btn11aSitesurvey);
  EXPECT_EQ(Transfers(1), (std::vector<std::string>{"wds_site_survey_11a"}));
  EXPECT_EQ(Status(1), "OK");
  ASSERT_EQ(config->LVSiteSurvey11a->ItemCount(), 1);
  EXPECT_EQ(Cells(config->LVSiteSurvey11a, 0),
            (std::vector<std::string>{"test", "00:11:22:AA:BB:CC ", "80%", "WPA2-Personal", "36",
                                      "Infrastructure"}));
  config->LVSiteSurvey11a->Item(0)->SetSelected(true);
  EXPECT_EQ(config->Ed11aRemoteAPMac->EditText(), "00:11:22:AA:BB:CC");

  // The second device has no survey to give: the first one's file is gone
  // before it is asked, and nothing of it is shown as this one's.
  Select(2);
  config->Btn11aSitesurveyClick(config->Btn11aSitesurvey);
  EXPECT_EQ(config->LVSiteSurvey11a->ItemCount(), 0);
  EXPECT_NE(Status(2), "OK");
  EXPECT_NE(Status(2), ".....");
  EXPECT_FALSE(FileExists(Temp("aWdsSitesurvey")));
}

TEST_F(FormE2E, The11gSurvey) {
  Start(1);
  if (IsSkipped()) return;
  Give(1, QJsonObject{{"results", QJsonObject{{"wds_site_survey_11g", kSurvey}}}});
  config->Btn11gSitesurveyClick(config->Btn11gSitesurvey);
  EXPECT_EQ(Transfers(1), (std::vector<std::string>{"wds_site_survey_11g"}));
  EXPECT_EQ(Status(1), "OK");
  ASSERT_EQ(config->LVSiteSurvey11g->ItemCount(), 1);
  EXPECT_EQ(config->LVSiteSurvey11g->Item(0)->Caption(), "test");
}

}  // namespace

// Byte-group masks and their key filter, octet panels (geometry, values,
// the octet exit before the panel exit, a refused octet) and check groups on
// a form that was never shown and on a page that is not current.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "config/Config.h"
#include "config/EditConstraintExt.h"
#include "platform/Wait.h"
#include "support/RecordingPrompter.h"
#include "ui/Controls.h"

namespace {

// Lets posted focus requests and their consequences run; bounded in count.
void Settle() {
  // A handler run in one pass may post the next event, such as a request to take the focus back,
  // so a single pass could return too early. The fixed count still ends if events keep coming.
  for (int i = 0; i < 20; ++i) ProcessMessages();
}

// The text goes through TypeChar one character at a time, so the key filter and the length limit
// see it as typing, which SetText would not show. The characters keep going to the edit passed in,
// even if the focus moves on halfway.
void Type(TCustomEdit* edit, const std::string& text) {
  for (char c : text) edit->TypeChar(c);
}

std::vector<std::string> OctetTexts(TPanel* panel) {
  std::vector<std::string> out;
  for (TEdit* e : PanelOctets(panel)) out.push_back(e ? e->Text() : "<none>");
  return out;
}

TEST(ByteMask, MasksInBothModes) {
  TForm form;
  TvEditConstraintExt ext(&form, true);
  auto* edit = new TMaskEdit(&form, "EdKey");
  struct Case {
    bool hex;
    char separator;
    int groups;
    const char* mask;
  } cases[] = {
      {true, ':', 6, ">aa:aa:aa:aa:aa:aa;1;0"},
      {true, ' ', 5, ">aa aa aa aa aa;1;0"},
      {true, ' ', 1, ">aa;1;0"},
      {false, ' ', 1, "c;1;0"},
      {false, ' ', 5, "c c c c c;1;0"},
      {true, ' ', 0, " "},
      {false, ' ', 0, " "},
      {false, ' ', -3, " "},
  };
  // One edit serves all the cases. The mask is cleared first so that "old" goes in as plain text;
  // after SetByteMask that text must be gone, also where a count of 0 or -3 gives the single-blank
  // mask.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    edit->SetEditMask("");
    edit->SetText("old");
    ext.SetHexMode(c.hex);
    ext.SetByteMask(edit, c.separator, c.groups);
    EXPECT_EQ(edit->EditMask(), c.mask);
    EXPECT_EQ(edit->Text().find("old"), std::string::npos);
  }
  ext.SetHexMode(true);
  ext.SetByteMask(edit, ' ', 13);
  // The last field of the mask, 0, is the character shown in places not yet typed, so 13 groups
  // read as 13 pairs of zeros with 12 blanks between them.
  EXPECT_EQ(edit->EditText(), "00 00 00 00 00 00 00 00 00 00 00 00 00");
}

TEST(ByteMask, HexFilterFollowsTheModeAtEachKey) {
  TForm form;
  TvEditConstraintExt ext(&form, true);
  auto* edit = new TMaskEdit(&form, "EdMac");
  // SetByteMask installs its own key handler in place of this one; if it chained to the old
  // handler, the first key typed would fail the test.
  edit->OnKeyPress = [](TControl*, char&) { FAIL() << "the earlier handler must be replaced"; };
  ext.SetByteMask(edit, ':', 6);  // hex mode
  Type(edit, "a");
  Type(edit, "z");  // refused
  Type(edit, "F");
  // The refused z uses up no place, so F lands right after a. The ">" in the mask is what turns a
  // into A.
  EXPECT_EQ(edit->EditText(), "AF:00:00:00:00:00");
  ext.SetHexMode(false);  // the mask stays; the filter lets everything through
  // The filter reads the mode when a key arrives, not when the mask is set, so z now passes into
  // the third place. The mask still raises it to Z.
  Type(edit, "z");
  EXPECT_EQ(edit->EditText(), "AF:Z0:00:00:00:00");
  ext.SetHexMode(true);
  Type(edit, "z");
  Type(edit, "9");
  EXPECT_EQ(edit->EditText(), "AF:Z9:00:00:00:00");
  // Control keys such as Backspace are not hex digits but pass.
  char key = 8;
  // The handler is called directly because it reports a refusal through its reference argument: a
  // refused key comes back as 0, an accepted one unchanged.
  edit->OnKeyPress(edit, key);
  EXPECT_EQ(key, 8);
  key = 'g';
  edit->OnKeyPress(edit, key);
  EXPECT_EQ(key, 0);
}

TEST(OctetPanel, GeometryAndRanges) {
  TForm form;
  TvEditConstraintExt ext(&form, true);
  for (bool address : {false, true}) {
    SCOPED_TRACE(address);
    auto* panel = new TPanel(&form, address ? "PL_IP" : "PL_Mask");
    panel->SetCaption("before");
    std::vector<TEdit*> edits;
    address ? ext.BuildAddressPanel(panel, &edits) : ext.BuildMaskPanel(panel, &edits);
    ASSERT_EQ(edits.size(), 4u);
    // The caption must be emptied because the panel's text is where the address is kept, as
    // SetPanelAddress and the panel exit use it.
    EXPECT_EQ(panel->Text(), "");
    EXPECT_EQ(panel->Width(), 130);
    EXPECT_EQ(panel->Height(), 22);
    // The spacing is uneven, 31, 30 and 32 pixels, so the positions cannot be computed from one
    // step. The third dot, at 90, also sits one pixel past its octet's edge (68 + 21 = 89), while
    // the dots at 28 and 59 touch theirs.
    const int lefts[] = {7, 38, 68, 100};
    for (int i = 0; i < 4; ++i) {
      TEdit* e = edits[static_cast<size_t>(i)];
      EXPECT_EQ(e->Tag, i);
      EXPECT_EQ(e->Left(), lefts[i]);
      EXPECT_EQ(e->Top(), 0);
      EXPECT_EQ(e->Width(), 21);
      EXPECT_EQ(e->Height(), 18);
      EXPECT_FALSE(e->hasFrame());
      EXPECT_EQ(e->ParentControl(), panel);
      EXPECT_EQ(e->MaxLength(), 3);
      const _EditConstraint_s* rec = FindConstraint(ext.Records(), e);
      ASSERT_NE(rec, nullptr);
      EXPECT_EQ(rec->Type, 'u');
      // Only an address restricts its outer octets: the first takes 1 to 223 and the last 1 to
      // 255. Its middle octets and the whole mask take 0 to 255.
      const bool edge = address && (i == 0 || i == 3);
      EXPECT_EQ(rec->Min, edge ? 1 : 0);
      EXPECT_EQ(rec->Max, address && i == 0 ? 223 : 255);
      EXPECT_EQ(rec->EndChar, i < 3 ? '.' : '\0');
    }
    EXPECT_EQ(edits[0]->nextInFocusChain(), edits[1]);
    std::vector<int> dotLefts;
    // Qt keeps children in the order they were added, so the dots must also be created from left
    // to right for this list to match.
    for (QObject* o : panel->children()) {
      if (auto* l = dynamic_cast<TLabel*>(o)) {
        EXPECT_EQ(l->Caption(), ".");
        EXPECT_EQ(l->Top(), 3);
        EXPECT_EQ(l->Width(), 3);
        EXPECT_EQ(l->Height(), 13);
        dotLefts.push_back(l->Left());
      }
    }
    EXPECT_EQ(dotLefts, (std::vector<int>{28, 59, 90}));
  }
}

TEST(OctetPanel, SetPanelAddress) {
  TForm form;
  TvEditConstraintExt ext(&form, true);
  auto* panel = new TPanel(&form, "PL_IP");
  ext.BuildAddressPanel(panel);
  struct Case {
    std::string value;
    std::vector<std::string> octets;
  } cases[] = {
      {"192.168.0.1", {"192", "168", "0", "1"}},
      {"1.2", {"1", "", "", "2"}},
      {"1.2.3.4.5", {"1", "2", "3", "5"}},
      {"10.0.0", {"10", "0", "", "0"}},
      {"", {"", "", "", ""}},
      {"7", {"", "", "", "7"}},
      {"1.2.3.", {"1", "2", "3", ""}},
  };
  // The piece after the last dot goes to the fourth octet and the pieces before it fill the first
  // three from the left. So "1.2" leaves a gap in the middle, "1.2.3.4.5" loses its 4, and "7"
  // lands in the last octet alone. The panel is reused, so octets without a piece must be emptied,
  // not left with the previous case's value.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ext.SetPanelAddress(panel, c.value);
    EXPECT_EQ(panel->Text(), c.value);
    EXPECT_EQ(OctetTexts(panel), c.octets);
  }
}

// A shown form with a bound address panel, a bound mask panel and an edit
// outside both.
class PanelFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TConfig_Form>(nullptr, "Config_Panels");
    form_->SetBounds(0, 0, 400, 200);
    ip_ = new TPanel(form_.get(), "PL_IP");
    ip_->SetBounds(10, 10, 130, 22);
    mask_ = new TPanel(form_.get(), "PL_Mask");
    mask_->SetBounds(10, 50, 130, 22);
    outside_ = new TEdit(form_.get(), "EdOutside");
    outside_->SetBounds(10, 90, 120, 24);
    // The order of the two bindings fixes their lines in BindingList, which the tests read by
    // index: 0 for the address, 1 for the netmask.
    form_->BindAddressPanel("ip=", ip_);
    form_->BindMaskPanel("netmask=", mask_);
    // Record the order of the exits and what the panel held at its own.
    for (TPanel* p : {ip_, mask_}) {
      // Binding sets the exit handlers, so they can be wrapped only after it. The wrapper logs
      // first and then calls the bound handler; the panel's entry thus shows the text its handler
      // is about to use.
      auto bound = p->OnExit;
      p->OnExit = [this, bound](TControl* s) {
        log_.push_back("panel " + static_cast<TPanel*>(s)->Text());
        bound(s);
      };
      for (TEdit* e : PanelOctets(p)) {
        auto octet = e->OnExit;
        e->OnExit = [this, octet](TControl* s) {
          log_.push_back("octet " + std::to_string(s->Tag));
          octet(s);
        };
      }
    }
    // Setting an address from code fills the panel and its octets but not the binding: the netmask
    // line still reads "netmask=" until the panel is left.
    form_->EditConstraints->SetPanelAddress(ip_, "10.0.0.1");
    form_->EditConstraints->SetPanelAddress(mask_, "255.255.255.0");
    form_->Show();
    form_->activateWindow();
    Settle();
  }
  void Focus(TControl* c) {
    c->SetFocus();
    Settle();
  }
  TEdit* Octet(TPanel* p, int i) { return PanelOctets(p)[static_cast<size_t>(i)]; }
  bool HasFocus(QWidget* w) { return QApplication::focusWidget() == w; }

  // Declared before form_, so it exists when SetUp builds the form and is destroyed after it.
  RecordingPrompter prompter_;
  std::unique_ptr<TConfig_Form> form_;
  TPanel* ip_;
  TPanel* mask_;
  TEdit* outside_;
  std::vector<std::string> log_;
};

TEST_F(PanelFocusTest, OctetExitRunsBeforePanelExit) {
  Focus(Octet(mask_, 2));
  // The old text must be selected so that typing replaces it; the octet already holds 255, its
  // full three characters.
  Octet(mask_, 2)->SelectAll();
  Type(Octet(mask_, 2), "128");  // a full octet moves on to the next
  Settle();
  EXPECT_TRUE(HasFocus(Octet(mask_, 3)));
  EXPECT_EQ(log_, (std::vector<std::string>{"octet 2"}));
  EXPECT_EQ(mask_->Text(), "255.255.128.0");
  EXPECT_EQ(form_->BindingList->Strings(1), "netmask=");  // still inside the panel

  Focus(outside_);
  // Leaving the panel runs the octet's exit first, which writes the panel's text, and then the
  // panel's exit, which copies that text to the binding. In the reverse order the binding would
  // miss the last edit.
  EXPECT_EQ(log_, (std::vector<std::string>{"octet 2", "octet 3", "panel 255.255.128.0"}));
  EXPECT_EQ(form_->BindingList->Strings(1), "netmask=255.255.128.0");
  EXPECT_EQ(prompter_.Count(), 0u);
}

TEST_F(PanelFocusTest, EmptyOctetReadsZero) {
  Focus(Octet(mask_, 3));
  Octet(mask_, 3)->SelectAll();
  Octet(mask_, 3)->TypeChar(8);  // Backspace
  EXPECT_EQ(Octet(mask_, 3)->Text(), "");
  Focus(outside_);
  EXPECT_EQ(Octet(mask_, 3)->Text(), "0");
  EXPECT_EQ(form_->BindingList->Strings(1), "netmask=255.255.255.0");
}

TEST_F(PanelFocusTest, RefusedOctetNeverReachesTheBinding) {
  // Leaving the panel straight from a refused first octet (1 to 223).
  Focus(Octet(ip_, 0));
  Octet(ip_, 0)->SelectAll();
  Type(Octet(ip_, 0), "0");
  Focus(outside_);
  ASSERT_EQ(prompter_.Count(), 1u);
  EXPECT_NE(prompter_.Last().text.find("between 1 and 223"), std::string::npos)
      << prompter_.Last().text;
  EXPECT_EQ(Octet(ip_, 0)->Text(), "10");  // put back
  EXPECT_EQ(log_, (std::vector<std::string>{"octet 0", "panel 10.0.0.1"}));
  EXPECT_EQ(form_->BindingList->Strings(0), "ip=10.0.0.1");
  EXPECT_TRUE(HasFocus(Octet(ip_, 0)));  // the focus came back

  // A value too large for a middle octet, left for the next octet.
  log_.clear();
  Focus(Octet(ip_, 1));
  Octet(ip_, 1)->SelectAll();
  // The third digit fills the octet and moves the focus on, which runs the range check without an
  // explicit Focus call. 300 is above 255, so the octet returns to 0.
  Type(Octet(ip_, 1), "300");
  Settle();
  EXPECT_EQ(prompter_.Count(), 2u);
  EXPECT_EQ(Octet(ip_, 1)->Text(), "0");
  EXPECT_EQ(ip_->Text(), "10.0.0.1");
  Focus(outside_);
  EXPECT_EQ(form_->BindingList->Strings(0), "ip=10.0.0.1");
  // Panel entries carry the panel's text at its exit, so finding no 300 here shows that no panel
  // exit saw the refused value, even briefly.
  for (const std::string& entry : log_) EXPECT_EQ(entry.find("300"), std::string::npos) << entry;
}

// Controls of one group: an edit, a panel with two children, a hidden edit.
struct GroupFixture {
  explicit GroupFixture(QWidget* parent) {
    box = new TCheckBox(parent, "ChkGroup");
    edit = new TEdit(parent, "EdMember");
    panel = new TPanel(parent, "PL_Member");
    child1 = new TEdit(panel, "EdChild1");
    child2 = new TComboBox(panel, "CBoxChild2");
    hidden = new TEdit(parent, "EdHidden");
    hidden->SetVisible(false);
  }
  // The order is edit, panel, its two children, hidden edit. The pointers are plain, so this must
  // not be called once a member has been deleted.
  std::vector<bool> Enabled() const {
    return {edit->Enabled(), panel->Enabled(), child1->Enabled(), child2->Enabled(),
            hidden->Enabled()};
  }
  TCheckBox* box;
  TEdit* edit;
  TPanel* panel;
  TEdit* child1;
  TComboBox* child2;
  TEdit* hidden;
};

TEST(CheckGroups, OnAFormNeverShown) {
  TConfig_Form form;
  GroupFixture g(&form);
  g.box->OnClick = [](TControl*) { FAIL() << "the earlier handler must be replaced"; };
  // The null entry is dropped, the box is not listed a second time, and the panel brings its
  // children in right behind it: six controls come out of five entries.
  form.CheckGroups->AddGroup(g.box, {g.edit, g.panel, g.hidden, nullptr, g.box});
  ASSERT_EQ(form.CheckGroups->Count(), 1);
  EXPECT_EQ(form.CheckGroups->Group(0),
            (std::vector<TControl*>{g.box, g.edit, g.panel, g.child1, g.child2, g.hidden}));

  g.box->SetChecked(true);
  g.box->SetChecked(false);  // clicks from code apply the group
  // The hidden edit stays enabled although it belongs to the group, because members hidden by
  // their own flag are passed over.
  EXPECT_EQ(g.Enabled(), (std::vector<bool>{false, false, false, false, true}));
  form.CheckAllGroups();
  EXPECT_TRUE(g.box->Checked());
  EXPECT_EQ(g.Enabled(), (std::vector<bool>{true, true, true, true, true}));
  form.ClearAllGroups();
  EXPECT_FALSE(g.box->Checked());
  EXPECT_EQ(g.Enabled(), (std::vector<bool>{false, false, false, false, true}));

  // A disabled or hidden box is left alone.
  g.box->SetEnabled(false);
  form.CheckAllGroups();
  EXPECT_FALSE(g.box->Checked());
  g.box->SetEnabled(true);
  g.box->SetVisible(false);
  form.CheckAllGroups();
  EXPECT_FALSE(g.box->Checked());
  EXPECT_EQ(g.Enabled(), (std::vector<bool>{false, false, false, false, true}));

  // A member that goes away is skipped; Clear forgets the groups.
  delete g.edit;
  g.box->SetVisible(true);
  // The group still lists the deleted edit, so it has to notice that the control is gone. From
  // here on the test checks child1 directly, as g.Enabled() would read the deleted edit.
  form.CheckAllGroups();
  EXPECT_TRUE(g.child1->Enabled());
  form.CheckGroups->Clear();
  EXPECT_EQ(form.CheckGroups->Count(), 0);
  form.ClearAllGroups();
  // The box was checked by the last CheckAllGroups and stays so: with the groups forgotten,
  // ClearAllGroups has nothing to uncheck.
  EXPECT_TRUE(g.box->Checked());
}

TEST(CheckGroups, OnAPageThatIsNotCurrent) {
  TConfig_Form form;
  form.SetBounds(0, 0, 400, 300);
  auto* pages = new TPageControl(&form, "PageControl1");
  pages->SetBounds(0, 0, 400, 300);
  pages->AddPage("Basic", "TS_Basic");
  TTabSheet* advanced = pages->AddPage("Advanced", "TS_Advanced");
  GroupFixture g(advanced);
  form.CheckGroups->AddGroup(g.box, {g.edit, g.panel, g.hidden});
  form.Show();
  Settle();
  ASSERT_EQ(pages->PageIndex(), 0);
  // This is the condition the test depends on. A rule that asked isVisible() would take the box
  // and its members for hidden and skip them; the group must go by each control's own Visible
  // flag, which still leaves out the hidden edit.
  ASSERT_FALSE(g.box->isVisible());  // Qt's view: the page is not shown
  form.ClearAllGroups();
  EXPECT_FALSE(g.box->Checked());
  EXPECT_EQ(g.Enabled(), (std::vector<bool>{false, false, false, false, true}));
  form.CheckAllGroups();
  EXPECT_TRUE(g.box->Checked());
  EXPECT_EQ(g.Enabled(), (std::vector<bool>{true, true, true, true, true}));
}

}  // namespace

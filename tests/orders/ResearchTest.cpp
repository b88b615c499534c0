#include "app/GB.h"
#include "app/MainCommands.h"
#include "common/HeldTries.h"
#include "data/DbValue.h"
#include "data/UnitOfWork.h"
#include "catalogue/ClientSelectDlg.h"
#include "orders/ResearchCommands.h"
#include "orders/ResearchData.h"
#include "orders/ResearchFrame.h"
#include "orders/ResearchIds.h"
#include "orders/ResearchesListCtrl.h"
#include "orders/ResearchesPanel.h"
#include "orders/WebOrder.h"
#include "tests/orders/OrdersFixture.h"
#include "tests/orders/WebOrderFiles.h"
#include "tests/till/PrintRender.h"
#include "tests/support/LostCommits.h"
#include "tests/support/TempFolder.h"
#include "till/ResearchPrintout.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
const char kKey[] = "file key of the shop";
const std::string kVector = "0123456789abcdef";
const char kOrder[] = "Order 17\nJane Roe, 3 Quai du Rh\x99ne\n2 x ISBN 2070360024\n";

// A closed editor waits for the toolkit to delete it.
bool Closed(wxWindow* frame)
{
    return wxPendingDelete.Member(frame);
}

// Answers an open-file dialog after checking what it asks.
class FileChosen : public wxExpectModalBase<wxFileDialog, FileChosen>
{
public:
    FileChosen(const wxString& message, const wxString& folder, const wxString& path, int answer = wxID_OK)
        : m_message(message), m_folder(folder), m_path(path), m_answer(answer)
    {
        Describe(message);
    }

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), m_message);
        EXPECT_EQ(dialog->GetDirectory(), m_folder);
        if (m_answer == wxID_OK)
        {
            dialog->SetPath(m_path);
            // The toolkit's chooser takes the path in once it has read the folder.
            for (int i = 0; i < 400 && dialog->GetPath() != m_path; ++i)
            {
                wxMilliSleep(5);
                wxYield();
            }
            EXPECT_EQ(dialog->GetPath(), m_path);
        }
        return m_answer;
    }

private:
    wxString m_message, m_folder, m_path;
    int m_answer;
};

class ResearchTest : public OrdersFixture
{
protected:
    void SetUp() override
    {
        OrdersFixture::SetUp();
        m_dir = m_folder.Path();
        ASSERT_FALSE(m_dir.empty());
        wxFileName::Mkdir(m_dir + "/orders");
        wxFileName::Mkdir(m_dir + "/vectors");
        GB::s_key2 = kKey;
        GB::s_fdir = m_dir + "/orders";
        GB::s_vdir = m_dir + "/vectors";
    }

    void TearDown() override
    {
        for (ResearchFrame* frame : m_frames)
            if (!Closed(frame))
                frame->Destroy();
        wxTheApp->ProcessIdle();
        GB::s_key2.clear();
        GB::s_fdir.clear();
        GB::s_vdir.clear();
        OrdersFixture::TearDown();
    }

    ResearchFrame* Track(ResearchFrame* frame)
    {
        if (frame)
            m_frames.push_back(frame);
        return frame;
    }

    ResearchFrame* NewFrame() { return Track(new ResearchFrame(nullptr, wxID_ANY, "New research")); }

    // An order file in the order folder and, unless told otherwise, its vector file.
    std::string MakeOrder(const std::string& name, const std::string& plain, const std::string& key = kKey,
                          const std::string& vector = kVector)
    {
        const std::string path = std::string(GB::s_fdir.utf8_str()) + "/" + name + ".zav";
        weborder::WriteFile(path, weborder::Encipher(plain, key, kVector));
        if (!vector.empty())
            weborder::WriteFile(std::string(GB::s_vdir.utf8_str()) + "/" + name + ".vec", vector);
        return path;
    }

    zavtest::TempFolder m_folder{"zav-weborders"};
    std::string m_dir;
    std::vector<ResearchFrame*> m_frames;
};

const wxString kSaveChanges = "Save changes?";

// Many short lines: one line of tens of thousands of characters takes the toolkit minutes.
std::string TextOfLines(size_t length)
{
    std::string text;
    while (text.size() < length)
        text += text.size() % 100 == 99 ? '\n' : static_cast<char>('a' + text.size() % 26);
    return text;
}
} // namespace

TEST_F(ResearchTest, WebOrdersBecomeTheNicknameAndNoteWithoutTheirPadding)
{
    const struct
    {
        const char* name;
        std::string plain;
        wxString note;
    } cases[] = {
        {"order17", kOrder, FromMacRoman(kOrder)},
        {"padded", std::string("first part\0\0\0", 13), "first part"},
    };
    for (const auto& c : cases)
    {
        const std::string path = MakeOrder(c.name, c.plain);
        ResearchFrame* frame = Track(ResearchCommands::OpenWebOrder(path));
        ASSERT_NE(frame, nullptr) << c.name << CapturingLog::Get().Dump();
        EXPECT_TRUE(frame->IsShown());
        EXPECT_EQ(frame->GetTcNickname()->GetValue(), c.name);
        EXPECT_EQ(frame->GetTcNote()->GetValue(), c.note) << c.name;
        EXPECT_TRUE(frame->IsModified());
    }
    // A file cut short gives what was there, nothing more.
    const std::string cut = MakeOrder("cut", kOrder);
    std::string bytes;
    {
        std::ifstream in(cut, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    weborder::WriteFile(cut, bytes.substr(0, 12));
    ResearchFrame* frame = Track(ResearchCommands::OpenWebOrder(cut));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTcNote()->GetValue(), "Order 17\nJan");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM researches"), "0");
}

TEST_F(ResearchTest, BadWebOrdersAreRefusedAndCreateNothing)
{
    const struct
    {
        const char* name;
        std::string plain;
        std::string key;
        std::string vector;
    } cases[] = {
        {"wrongkey", kOrder, "another key", kVector},
        {"shortvector", kOrder, kKey, "0123"},
        {"empty", "", kKey, kVector},
        // Text after the padding: not an order, whatever its start.
        {"inner", std::string("first part\0second part", 22), kKey, kVector},
        // Over the read limit: refused whole, not taken as the part that fits.
        {"big", TextOfLines(12000), kKey, kVector},
    };
    for (const auto& c : cases)
    {
        CapturingLog::Get().Clear();
        const std::string path = MakeOrder(c.name, c.plain, c.key, c.vector);
        EXPECT_EQ(ResearchCommands::OpenWebOrder(path), nullptr) << c.name;
        EXPECT_TRUE(CapturingLog::Get().ContainsAt(wxLOG_Error, "Decypher failed\n")) << c.name;
    }
    // An editor that stays open keeps its fields when a later order is refused.
    ResearchFrame* frame = NewFrame();
    frame->LoadValues(0);
    frame->GetTcNote()->ChangeValue("typed");
    EXPECT_FALSE(frame->LoadWebOrder(MakeOrder("wrongagain", kOrder, "another key")));
    EXPECT_EQ(frame->GetTcNote()->GetValue(), "typed");
    EXPECT_EQ(frame->GetTcNickname()->GetValue(), "");
    wxTheApp->ProcessIdle();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM researches"), "0");
}

TEST_F(ResearchTest, MissingFilesAreAskedForAndCancellingGivesUp)
{
    // The vector file lies elsewhere: the second dialog finds it.
    const std::string path = MakeOrder("elsewhere", kOrder, kKey, "");
    const std::string vector = m_dir + "/moved.vec";
    weborder::WriteFile(vector, kVector);
    {
        wxTEST_DIALOG(Track(ResearchCommands::OpenWebOrder(path)),
                      FileChosen("Select vector file - elsewhere.vec, the key vector of elsewhere.zav, is not in "
                                 "the vector folder " + GB::s_vdir,
                                 GB::s_vdir, vector));
    }
    ASSERT_EQ(m_frames.size(), 1u);
    EXPECT_EQ(m_frames[0]->GetTcNickname()->GetValue(), "elsewhere");

    // A path that names no file asks for the order file; cancelling creates nothing.
    ResearchFrame* frame = nullptr;
    wxTEST_DIALOG(frame = ResearchCommands::OpenWebOrder(m_dir + "/nothing.zav"),
                  FileChosen("Select zav file", GB::s_fdir, wxString(), wxID_CANCEL));
    EXPECT_EQ(frame, nullptr);
    // Without a path, the order file is chosen in the order folder.
    const std::string picked = MakeOrder("picked", kOrder);
    wxTEST_DIALOG(frame = Track(ResearchCommands::OpenWebOrder("")), FileChosen("Select zav file", GB::s_fdir, picked));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetTcNickname()->GetValue(), "picked");
}

TEST_F(ResearchTest, VectorFileIsTheOrdersBaseNameInTheVectorFolder)
{
    EXPECT_EQ(WebOrder::VectorPath("/in/box/order17.zav", "/vec"), "/vec/order17.vec");
    EXPECT_EQ(WebOrder::BaseName("/in/box/order17.zav"), "order17");
    EXPECT_TRUE(WebOrder::IsOrderText("Line 1\r\n\tLine 2"));
    EXPECT_TRUE(WebOrder::IsOrderText(wxString("a\0\0", 3)));
    EXPECT_FALSE(WebOrder::IsOrderText(wxString("a\x01" "b")));
    EXPECT_FALSE(WebOrder::IsOrderText(wxString("a\0b", 3)));
    EXPECT_FALSE(WebOrder::IsOrderText(wxString("\0\0", 2)));
    EXPECT_FALSE(WebOrder::IsOrderText(""));
}

TEST_F(ResearchTest, NewResearchIsSavedToTheMinuteWithItsTextsWhole)
{
    ResearchFrame* frame = NewFrame();
    frame->LoadValues(0);
    const wxDateTime made = frame->GetDate();
    EXPECT_EQ(frame->GetTxDate()->GetLabel(), made.Format("%d-%m-%Y %Hh%M"));
    EXPECT_EQ(frame->GetTxClient()->GetLabel(), "[none]");
    EXPECT_EQ(frame->GetResearchIdStr(), "[none]");
    EXPECT_FALSE(frame->GetBtDelete()->IsEnabled());

    // Each field takes what its column holds, however long the text given to it: what the
    // window then shows, prints and saves is the same, never refused at the save.
    frame->GetTcNickname()->SetValue(wxString('n', 73));
    frame->GetTcNote()->SetValue(TextOfLines(65600));
    EXPECT_EQ(frame->GetTcNickname()->GetValue(), wxString('n', 63));
    wxTEST_DIALOG(Click(frame, wxID_OK), MessageShown(kSaveChanges, wxYES));
    EXPECT_TRUE(Closed(frame)) << CapturingLog::Get().Dump();

    EXPECT_EQ(Value("SELECT CONCAT(contacts_id, '|', CHAR_LENGTH(nickname), '|', CHAR_LENGTH(note)) FROM researches"),
              "0|63|65535");
    EXPECT_EQ(Value("SELECT DATE_FORMAT(date, '%d-%m-%Y %H:%i:%s') FROM researches"),
              std::string(made.Format("%d-%m-%Y %H:%M:00").utf8_str()));
}

TEST_F(ResearchTest, UnchangedResearchesCloseWithoutAQuestion)
{
    Sql("INSERT INTO contacts (id, isClient, lastName, companyName) VALUES (42, 1, '', 'Pages SA'), (43, 1, 'Lee', 'Co');"
        "INSERT INTO researches (id, contacts_id, date, note, nickname) VALUES (42, 42, '2026-03-04 14:35:00', 'a note', 'nick')");
    // A new research whose only content is a client is not offered for saving.
    ResearchFrame* fresh = NewFrame();
    fresh->LoadValues(0);
    EXPECT_TRUE(fresh->SetClient(43).IsRead());
    EXPECT_EQ(fresh->GetTxClient()->GetLabel(), wxString::FromUTF8("Lee (n° 00043)"));
    EXPECT_FALSE(fresh->GetBtClient()->IsEnabled());
    Click(fresh, wxID_OK);
    EXPECT_TRUE(Closed(fresh));

    ResearchFrame* stored = NewFrame();
    stored->LoadValues(42);
    EXPECT_EQ(stored->GetTcNickname()->GetValue(), "nick");
    EXPECT_EQ(stored->GetTcNote()->GetValue(), "a note");
    EXPECT_EQ(stored->GetTxDate()->GetLabel(), "04-03-2026 14h35");
    EXPECT_EQ(stored->GetTxClient()->GetLabel(), wxString::FromUTF8("Pages SA (n° 00042)"));
    EXPECT_EQ(stored->GetResearchIdStr(), "00042");
    EXPECT_TRUE(stored->GetBtDelete()->IsEnabled());
    EXPECT_FALSE(stored->IsModified());
    stored->Close();
    EXPECT_TRUE(Closed(stored));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM researches"), "1");
}

namespace
{
// Closes the client picker without choosing anyone.
class NoClientChosen : public wxExpectModalBase<ClientSelectDlg, NoClientChosen>
{
protected:
    int OnInvoked(ClientSelectDlg* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Select a client");
        return wxID_CANCEL;
    }
};
} // namespace

TEST_F(ResearchTest, ChoosingNoClientStillMarksAStoredResearchChanged)
{
    Sql("INSERT INTO researches (id, date, note, nickname) VALUES (8, '2026-03-04 14:35:00', 'x', 'n')");
    ResearchFrame* frame = NewFrame();
    frame->LoadValues(8);
    wxTEST_DIALOG(Click(frame, ResearchIds::BtClient), NoClientChosen());
    EXPECT_EQ(frame->GetTxClient()->GetLabel(), "[none]");
    EXPECT_TRUE(frame->GetBtClient()->IsEnabled());
    EXPECT_TRUE(frame->IsModified());
    wxTEST_DIALOG(Click(frame, wxID_OK), MessageShown(kSaveChanges, wxNO));
    EXPECT_TRUE(Closed(frame));
}

TEST_F(ResearchTest, StoredResearchIsUpdatedAndAFailedSaveKeepsTheWindowOpen)
{
    Sql("INSERT INTO researches (id, contacts_id, date, note, nickname) VALUES (7, 0, '2026-03-04 14:35:00', 'old', 'n')");
    ResearchFrame* frame = NewFrame();
    frame->LoadValues(7);
    frame->GetTcNote()->SetValue("new text");
    wxTEST_DIALOG(frame->Close(), MessageShown(kSaveChanges, wxYES));
    EXPECT_TRUE(Closed(frame));
    EXPECT_EQ(Value("SELECT note FROM researches WHERE id = 7"), "new text");
    EXPECT_EQ(Value("SELECT date FROM researches WHERE id = 7"), "2026-03-04 14:35:00");

    // The row went away while the editor was open: the typed note must not be lost.
    ResearchFrame* orphan = NewFrame();
    orphan->LoadValues(7);
    Sql("DELETE FROM researches");
    orphan->GetTcNote()->SetValue("keep me");
    wxTEST_DIALOG(Click(orphan, wxID_OK), MessageShown(kSaveChanges, wxYES));
    EXPECT_FALSE(Closed(orphan));
    EXPECT_EQ(orphan->GetTcNote()->GetValue(), "keep me");
    EXPECT_TRUE(Logged(
        wxString::FromUTF8("Research n\u00b0 0007 was deleted at another station: your changes were not saved")))
        << CapturingLog::Get().Dump();
    // Answering No closes it.
    wxTEST_DIALOG(Click(orphan, wxID_OK), MessageShown(kSaveChanges, wxNO));
    EXPECT_TRUE(Closed(orphan));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM researches"), "0");
}

TEST_F(ResearchTest, DeleteAsksAndCancelKeepsTheRow)
{
    Sql("INSERT INTO researches (id, date, note, nickname) VALUES (5, '2026-01-01 10:00:00', 'x', 'n')");
    ResearchFrame* frame = NewFrame();
    frame->LoadValues(5);
    wxTEST_DIALOG(Click(frame, ResearchIds::BtDelete), MessageShown("Delete this record?", wxCANCEL));
    EXPECT_FALSE(Closed(frame));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM researches"), "1");
    wxTEST_DIALOG(Click(frame, ResearchIds::BtDelete), MessageShown("Delete this record?", wxOK));
    EXPECT_TRUE(Closed(frame));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM researches"), "0");
}

TEST_F(ResearchTest, MissingResearchLeavesTheFormEmpty)
{
    ResearchFrame* frame = NewFrame();
    frame->LoadValues(99);
    EXPECT_TRUE(Logged("Record can't be loaded\nChanges won't be saved"));
    EXPECT_EQ(frame->GetResearchId(), 99);
    EXPECT_EQ(frame->GetTcNote()->GetValue(), "");
    EXPECT_FALSE(frame->GetBtDelete()->IsEnabled());
}

// ---- lists ----

namespace
{
std::vector<std::string> Cells(const ResearchesListCtrl& list)
{
    std::vector<std::string> rows;
    for (long row = 0; row < list.GetItemCount(); ++row)
    {
        wxString line;
        for (int column = 0; column < list.GetColumnCount(); ++column)
            line += (column ? "|" : "") + list.OnGetItemText(row, column);
        rows.push_back(std::string(line.utf8_str()));
    }
    return rows;
}

void ListFixture()
{
    zavtest::ExecSql(
        "INSERT INTO contacts (id, isClient, lastName, companyName) VALUES (1, 1, 'Lee', 'Co'), (2, 1, '', 'Pages SA');"
        "INSERT INTO researches (id, contacts_id, date, note, nickname) VALUES"
        " (1, 1, '2026-03-04 14:35:00', '', 'poems'), (2, 2, '2026-03-05 09:00:00', '', ''),"
        " (3, 0, '2026-03-01 08:15:00', '', 'atlas'), (4, 99, '2026-03-02 12:00:00', '', 'maps'),"
        " (5, 1, '2026-03-06 16:45:00', '', 'novels')");
}
} // namespace

TEST_F(ResearchTest, ListsShowEveryResearchOrThoseOfOneClient)
{
    ListFixture();
    ResearchesListCtrl* all = new ResearchesListCtrl(m_frame, ResearchIds::LcResearches);
    all->SetViewType(0);
    all->GetValues();
    all->Sort(0);
    EXPECT_EQ(Cells(*all), (std::vector<std::string>{
                               "0001|poems|0001|Lee|04-03-2026 14h35",
                               "0002||0002|Pages SA|05-03-2026 09h00",
                               "0003|atlas|[none]||01-03-2026 08h15",
                               "0004|maps|[none]||02-03-2026 12h00",
                               "0005|novels|0001|Lee|06-03-2026 16h45",
                           }));

    ResearchesListCtrl* client = new ResearchesListCtrl(m_frame, ResearchIds::LcClientResearches);
    client->SetViewType(1);
    client->clientId = 1;
    client->GetValues();
    client->Sort(0);
    EXPECT_EQ(Cells(*client), (std::vector<std::string>{"0001|poems|04-03-2026 14h35", "0005|novels|06-03-2026 16h45"}));
    // Without a client, the researches that have none.
    client->clientId = 0;
    client->GetValues();
    EXPECT_EQ(Cells(*client), (std::vector<std::string>{"0003|atlas|01-03-2026 08h15"}));
}

TEST_F(ResearchTest, SortingPutsEmptyNicknamesLastAndSurvivesAReload)
{
    ListFixture();
    ResearchesListCtrl* list = new ResearchesListCtrl(m_frame, ResearchIds::LcResearches);
    list->SetViewType(0);
    list->GetValues();
    list->Sort(1);
    const std::vector<int> byNickname = {3, 4, 5, 1, 2};
    std::vector<int> ids;
    for (int row = 0; row < list->GetItemCount(); ++row)
        ids.push_back(list->GetId(row));
    EXPECT_EQ(ids, byNickname);
    list->GetValues();
    ids.clear();
    for (int row = 0; row < list->GetItemCount(); ++row)
        ids.push_back(list->GetId(row));
    EXPECT_EQ(ids, byNickname);
    list->Sort(4);
    EXPECT_EQ(list->GetId(0), 3);
    EXPECT_EQ(list->GetId(-1), -1);
    EXPECT_EQ(list->GetId(5), -1);
    EXPECT_EQ(list->OnGetItemText(5, 0), "");
}

TEST_F(ResearchTest, DeletingSeveralResearchesAsksOnceAndReloads)
{
    ListFixture();
    ResearchesListCtrl* list = new ResearchesListCtrl(m_frame, ResearchIds::LcResearches);
    list->SetViewType(0);
    list->GetValues();
    list->Sort(0);
    for (long row : {0L, 2L, 4L})
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxTEST_DIALOG(list->DeleteRow(), MessageShown("Delete all these records?", wxCANCEL));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM researches"), "5");
    wxTEST_DIALOG(list->DeleteRow(), MessageShown("Delete all these records?", wxOK));
    EXPECT_EQ(zavtest::QueryRows("SELECT id FROM researches ORDER BY id"), (std::vector<std::string>{"2", "4"}));
    EXPECT_EQ(list->GetItemCount(), 2);
}

TEST_F(ResearchTest, PageCountsItsResearches)
{
    ResearchesPanel* page = new ResearchesPanel(m_frame, 20008);
    ASSERT_NE(page->GetLcResearches(), nullptr);
    EXPECT_TRUE(page->CanReload());
    page->LoadValues();
    EXPECT_EQ(page->m_statusText, wxString::FromUTF8("N° of results: 0"));
    ListFixture();
    page->LoadValues();
    EXPECT_EQ(page->m_statusText, wxString::FromUTF8("N° of results: 5"));
    EXPECT_EQ(page->GetLcResearches()->GetColumnCount(), 5);
}

// ---- research sheet ----

TEST_F(ResearchTest, ResearchSheetPrintsTheHeaderThenTheNoteLines)
{
    Sql("INSERT INTO researches (id, contacts_id, date, note, nickname) VALUES"
        " (42, 0, '2026-03-04 14:35:00', 'first line\nsecond line', 'poems')");
    ResearchFrame* frame = NewFrame();
    frame->LoadValues(42);

    ResearchPrintout empty("research");
    EXPECT_FALSE(empty.HasPage(1));

    ResearchPrintout printout("research");
    printout.SetData(frame);
    const printtest::Page page = printtest::RenderPage(printout, 1);
    ASSERT_TRUE(page.printed);
    EXPECT_FALSE(printout.HasPage(2));

    const wxFont bold = printtest::Swiss(10, true);
    const wxFont normal = printtest::Swiss(10);
    const int h = printtest::TextSize(normal, "M").y;
    const wxString caption = wxString::FromUTF8("Research n° : ");
    EXPECT_TRUE(printtest::DrawnAt(page.image, bold, caption, 40, 200));
    EXPECT_TRUE(printtest::DrawnAt(page.image, bold, "00042", 40 + printtest::TextSize(bold, caption).x, 200));
    EXPECT_TRUE(printtest::DrawnAt(page.image, bold, "poems", 40 + printtest::TextSize(bold, "Nickname : ").x, 200 + h));
    EXPECT_TRUE(printtest::DrawnAt(page.image, bold, "[none]", 40 + printtest::TextSize(bold, "Client : ").x, 200 + 2 * h));
    EXPECT_TRUE(printtest::DrawnAt(page.image, bold, "04-03-2026 14h35", 40 + printtest::TextSize(bold, "Date : ").x,
                                   200 + 3 * h));
    EXPECT_TRUE(printtest::DrawnAt(page.image, normal, "first line", 40, 200 + 6 * h));
    EXPECT_TRUE(printtest::DrawnAt(page.image, normal, "second line", 40, 200 + 7 * h));
}

TEST_F(ResearchTest, MainWindowCommandsOpenANewResearchOrAWebOrder)
{
    ResearchCommands::Bind(m_frame);
    const auto openEditors = [] {
        int count = 0;
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<ResearchFrame*>(window) && !Closed(window) && window->IsShown())
                ++count;
        return count;
    };
    wxCommandEvent research(wxEVT_MENU, ID_MF_NEW_RESEARCH);
    m_frame->ProcessWindowEvent(research);
    ASSERT_EQ(openEditors(), 1);
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<ResearchFrame*>(window))
        {
            EXPECT_EQ(frame->GetTitle(), "New research");
            Track(frame);
        }

    // A cancelled choice of web order leaves nothing open.
    wxCommandEvent webOrder(wxEVT_MENU, ID_MF_WEB_ORDER);
    wxTEST_DIALOG(m_frame->ProcessWindowEvent(webOrder),
                  FileChosen("Select zav file", GB::s_fdir, wxString(), wxID_CANCEL));
    EXPECT_EQ(openEditors(), 1);
}

namespace
{
// The research editor with a relay between it and the server that loses a COMMIT or its answer.
class LostResearchSaveTest : public ResearchTest
{
protected:
    void SetUp() override
    {
        ResearchTest::SetUp();
        m_lost = std::make_unique<zavtest::LostCommits>();
    }

    void TearDown() override
    {
        ResearchTest::TearDown();
        m_lost.reset();
    }

    std::unique_ptr<zavtest::LostCommits> m_lost;
};
} // namespace

// Saved on OK, and again while the editor stays open: one research, the user told whether it
// was stored, and the editor closes as after a confirmed save.
TEST_F(LostResearchSaveTest, AResearchSavedAgainAfterALostAnswerIsStoredOnce)
{
    using zavtest::CommitLoss;
    const struct
    {
        CommitLoss loss;
        const char* firstTold;
        const char* repeatTold; // none when the first save closed the editor; empty: nothing said
    } cases[] = {
        {CommitLoss::AnswerLost, "The research was stored; the server's answer was lost on the way", nullptr},
        {CommitLoss::AnswerLostServerDown, "did not confirm the research: it may have been stored.",
         "The research was stored; the server's answer was lost on the way"},
        {CommitLoss::HeldBack, "the server says the research was not stored: it can be tried again.", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(zavtest::Describe(c.loss));
        Sql("DELETE FROM researches");
        CapturingLog::Get().Clear();
        ResearchFrame* frame = NewFrame();
        frame->LoadValues(0);
        frame->GetTcNickname()->SetValue("Roe");
        frame->GetTcNote()->SetValue("first editions");
        m_lost->Arm(c.loss);

        wxTEST_DIALOG(Click(frame, wxID_OK), MessageShown(kSaveChanges, wxYES));
        EXPECT_TRUE(Logged(c.firstTold)) << CapturingLog::Get().Dump();
        EXPECT_EQ(Closed(frame), c.repeatTold == nullptr);
        if (c.repeatTold != nullptr)
        {
            EXPECT_EQ(frame->GetTcNote()->GetValue(), "first editions") << "what was typed stays";
            if (c.loss == CommitLoss::AnswerLostServerDown)
            {
                // Saved again while the server still cannot tell: told again, still open.
                EXPECT_TRUE(Logged(HoldNote())) << CapturingLog::Get().Dump();
                CapturingLog::Get().Clear();
                wxTEST_DIALOG(Click(frame, wxID_OK), MessageShown(kSaveChanges, wxYES));
                EXPECT_TRUE(Logged(c.firstTold)) << CapturingLog::Get().Dump();
                EXPECT_TRUE(Logged(HoldNote())) << CapturingLog::Get().Dump();
                EXPECT_FALSE(Closed(frame));
            }
            m_lost->Heal();
            if (c.loss == CommitLoss::AnswerLostServerDown)
            {
                // Until the repeat, the editor keeps what was tried: a later edit could never
                // be stored by a save that finds the earlier one stored.
                frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
                for (wxWindowID id : {ResearchIds::TcNickname, ResearchIds::TcNote, ResearchIds::BtWebOrder})
                {
                    EXPECT_FALSE(frame->FindWindow(id)->IsEnabled()) << id;
                }
                EXPECT_TRUE(frame->FindWindow(wxID_OK)->IsEnabled());
            }
            CapturingLog::Get().Clear();
            wxTEST_DIALOG(Click(frame, wxID_OK), MessageShown(kSaveChanges, wxYES));
            EXPECT_TRUE(*c.repeatTold == '\0' || Logged(c.repeatTold)) << CapturingLog::Get().Dump();
            EXPECT_TRUE(Closed(frame));
        }
        EXPECT_EQ(Value("SELECT CONCAT_WS('|', COUNT(*), MAX(nickname), MAX(note)) FROM researches"),
                  "1|Roe|first editions");
    }
}

// No to "Save changes?" on a held research does not drop it without a word: the user is asked
// whether to leave what may have been stored; No keeps the editor, Yes closes it, and the save
// is told once it is looked for.
TEST_F(LostResearchSaveTest, NoToSaveChangesOnAHeldResearchAsksBeforeItIsLeft)
{
    Sql("DELETE FROM researches");
    const zavtest::TempFolder folder("zav-held");
    HeldTries::SetPlace(folder.Path(), "127.0.0.1:1", "shop");
    ResearchFrame* frame = NewFrame();
    frame->LoadValues(0);
    frame->GetTcNickname()->SetValue("Roe");
    m_lost->Arm(zavtest::CommitLoss::AnswerLostServerDown);
    wxTEST_DIALOG(Click(frame, wxID_OK), MessageShown(kSaveChanges, wxYES));
    ASSERT_TRUE(frame->IsHeld()) << CapturingLog::Get().Dump();

    wxTEST_DIALOG(Click(frame, wxID_OK), MessageShown(kSaveChanges, wxNO),
                  wxExpectModal<wxMessageDialog>(wxID_NO).Describe("leave it?"));
    EXPECT_FALSE(Closed(frame)) << "No keeps what was tried";
    wxTEST_DIALOG(Click(frame, wxID_OK), MessageShown(kSaveChanges, wxNO),
                  wxExpectModal<wxMessageDialog>(wxID_YES).Describe("leave it?"));
    EXPECT_TRUE(Closed(frame));

    m_lost->Heal();
    CapturingLog::Get().Clear();
    HeldTries::LookForLeft();
    EXPECT_TRUE(Logged("The save of the new research was stored.")) << CapturingLog::Get().Dump();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM researches"), "1");
    HeldTries::SetPlace(wxString(), wxString(), wxString());
}

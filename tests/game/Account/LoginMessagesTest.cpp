/*
 * Checks where login texts end up: in the dialog of the current display, or in the log when there
 * is no display or the display answers that it has no dialog. FakeDisplay gives that answer
 * through its return value and keeps what it showed, while the fixture gathers log lines through a
 * listener. The test sends one message and one notice through each of three setups and compares
 * both records.
 */
#include "Account/LoginMessages.h"

#include "Account/ILoginMessages.h"
#include "engine/Runtime/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// A display with or without a dialog to show texts in; records what it showed.
class FakeDisplay final : public Account::ILoginMessages {
public:
    explicit FakeDisplay(bool hasDialog)
        : m_hasDialog(hasDialog)
    {
    }
    bool OpenMessage(const std::string& message) override { return Show("message: " + message); }
    bool OpenNotice(const std::string& notice) override { return Show("notice: " + notice); }

    std::vector<std::string> shown;

private:
    bool Show(const std::string& text)
    {
        if (m_hasDialog)
            shown.push_back(text);
        return m_hasDialog;
    }

    bool m_hasDialog;
};

class LoginMessagesTest : public testing::Test {
protected:
    LoginMessagesTest()
        : m_listener(Engine::Log::AddListener([this](std::string_view line) { log.emplace_back(line); }))
    {
    }
    ~LoginMessagesTest() override
    {
        Account::LoginMessages::SetDisplay(nullptr);
        // The lambda captures this, so it has to be unregistered before log is destroyed with the
        // fixture.
        Engine::Log::RemoveListener(m_listener);
    }

    // Declared before m_listener, so it already exists when the constructor registers the lambda
    // that appends to it.
    std::vector<std::string> log;

private:
    int m_listener;
};

struct Case {
    const char* name;
    // None: no display handed in.
    std::optional<bool> displayHasDialog;
    std::vector<std::string> shown;
    std::vector<std::string> logged;
};

}

TEST_F(LoginMessagesTest, EachMessageReachesTheDialogOrElseTheLog)
{
    const Case cases[] = {
        { "no display", std::nullopt, {},
            { "No message dialog to show: 未成年，无法游戏。", "No message dialog to show: 存档" } },
        { "a display without a dialog", false, {},
            { "No message dialog to show: 未成年，无法游戏。", "No message dialog to show: 存档" } },
        { "a display with a dialog", true, { "message: 未成年，无法游戏。", "notice: 存档" }, {} },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        std::optional<FakeDisplay> display;
        // Asks whether a value is present, not whether it is true: false still builds a display,
        // one without a dialog.
        if (c.displayHasDialog)
            display.emplace(*c.displayHasDialog);
        Account::LoginMessages::SetDisplay(display ? &*display : nullptr);

        Account::LoginMessages::ShowMessage("未成年，无法游戏。");
        Account::LoginMessages::ShowNotice("存档");

        EXPECT_EQ(display ? display->shown : std::vector<std::string> {}, c.shown);
        EXPECT_EQ(log, c.logged);
        // SetDisplay was given the address of a local that ends with this pass, so the pointer is
        // withdrawn first.
        Account::LoginMessages::SetDisplay(nullptr);
    }
}

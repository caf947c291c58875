/*
 * Checks how the system language follows the locale variables, first by asking
 * engine::SystemLanguageName directly and then through a driver::Runtime with and without a
 * language option. Each case sets the variables through LocaleEnv before the runtimes are made,
 * and its destructor restores them at the end of the test. The variables belong to the whole
 * process, so these cases must not run on parallel threads.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "driver/Runtime.h"
#include "engine/platform/SdlPlatform.h"

namespace {

// Sets the locale variables for one test and puts back what they were.
class LocaleEnv {
  public:
    LocaleEnv(std::optional<std::string> all, std::optional<std::string> messages,
              std::optional<std::string> lang) {
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
        Set("LANGUAGE", std::nullopt);  // the preferred-locales fallback reads it too
    }
    // A variable that was unset is removed again, not left behind as an empty one.
    ~LocaleEnv() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name, value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }
    LocaleEnv(const LocaleEnv&) = delete;
    LocaleEnv& operator=(const LocaleEnv&) = delete;

  private:
    void Set(const char* name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name);
        // The old text is copied before the variable changes, since the pointer from getenv may no
        // longer be valid after setenv.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

struct LocaleCase {
    const char* what;
    std::optional<std::string> all, messages, lang;
    const char* language;
};

// GoogleTest finds this by argument type and prints the case's name in failures instead of its raw
// bytes.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.what; }

class SystemLanguage : public ::testing::TestWithParam<LocaleCase> {};

// The first of LC_ALL, LC_MESSAGES and LANG that is set decides; a headless run without --lang follows
// it as a window does, and --lang still overrides it.
TEST_P(SystemLanguage, HeadlessRunsFollowTheLocaleLikeTheWindow) {
    const LocaleCase& c = GetParam();
    LocaleEnv env(c.all, c.messages, c.lang);
    EXPECT_EQ(engine::SystemLanguageName(), c.language);

    driver::RuntimeOptions o;
    o.audio = false;
    o.dataDir = ::testing::TempDir();
    {
        driver::Runtime rt(o);
        EXPECT_EQ(rt.platform().SystemLanguage(), c.language);
    }
    // Both languages are asked for under each locale, so one of the two goes against it and shows
    // the override.
    for (const char* asked : {"en", "ja"}) {
        o.language = asked;
        driver::Runtime rt(o);
        EXPECT_EQ(rt.platform().SystemLanguage(), std::string(asked) == "ja" ? "Japanese" : "English");
    }
}

// The what text becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores. In AllOverMessages LC_ALL is en_US while the other two are Japanese, and
// English wins.
INSTANTIATE_TEST_SUITE_P(
    Locales, SystemLanguage,
    ::testing::Values(LocaleCase{"LangJapanese", std::nullopt, std::nullopt, "ja_JP.UTF-8", "Japanese"},
                      LocaleCase{"LangEnglish", std::nullopt, std::nullopt, "en_GB.UTF-8", "English"},
                      LocaleCase{"LangPlainC", std::nullopt, std::nullopt, "C", "English"},
                      LocaleCase{"AllOverLang", "ja_JP.UTF-8", std::nullopt, "en_US.UTF-8", "Japanese"},
                      LocaleCase{"AllOverMessages", "en_US.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", "English"},
                      LocaleCase{"MessagesOverLang", std::nullopt, "ja_JP.eucJP", "en_US.UTF-8", "Japanese"},
                      LocaleCase{"EmptyCountsAsUnset", "", "", "ja.UTF-8", "Japanese"},
                      LocaleCase{"NoneSet", std::nullopt, std::nullopt, std::nullopt, "English"}),
    [](const auto& p) { return std::string(p.param.what); });

}  // namespace

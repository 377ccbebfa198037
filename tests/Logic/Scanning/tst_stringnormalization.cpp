/*
 * Tests the helpers that turn application names and bundle identifiers into forms that can be
 * compared, counted or printed in columns. Most tests come in pairs: the function ending in _data
 * fills a table, and Qt Test then runs its partner once for each row. Inputs are converted to
 * UTF-8 strings for the call, and q turns results back into QString so that failures print
 * readably. The tests share no state, so a new case usually needs only a new row.
 */
#include <QtTest>
#include <optional>
#include <string>

#include "Logic/Scanning/StringNormalization.h"

using namespace tidvex;

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
// An absent result gets its own text because it differs from an empty one: for the company name,
// "com.-.app" gives an empty string and "com..app" gives nothing.
QString q(const std::optional<std::string>& s) { return s ? q(*s) : QStringLiteral("<absent>"); }
}  // namespace

class TestStringNormalization : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows fix which characters vanish: blank, hyphen, underscore and dot. Everything else
    // stays and is lower-cased, so "A-B_C.D E" ends as "abcde".
    void normalized_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("name") << "Google Chrome" << "googlechrome";
        QTest::newRow("identifier") << "com.native-instruments.nativeaccess" << "comnativeinstrumentsnativeaccess";
        QTest::newRow("empty") << "" << "";
        // A name made only of removed characters gives an empty string, so callers must be ready
        // for an empty term.
        QTest::newRow("only removed characters") << "- _ ." << "";
        QTest::newRow("every separator") << "A-B_C.D E" << "abcde";
        // Accents survive: the capital U with two dots becomes its small form, not a plain "u".
        QTest::newRow("letters lower-cased, not folded") << QString::fromUtf8("Ünïcode") << QString::fromUtf8("ünïcode");
        QTest::newRow("tab, apostrophe, digits stay") << "It's\tA 1" << "it's\ta1";
        QTest::newRow("non-Latin stays") << QString::fromUtf8("Ἀθῆναι App") << QString::fromUtf8("ἀθῆναιapp");
        // Full lower-casing: dotted capital I becomes i with a combining dot.
        QTest::newRow("full lower-casing") << QString::fromUtf8("\u0130STANBUL") << QString::fromUtf8("i\u0307stanbul");
        // A blank carrying a combining mark is another character and is not removed.
        QTest::newRow("blank with mark") << QString::fromUtf8("a \u0301b") << QString::fromUtf8("a \u0301b");
        // The letter e followed by U+0301 comes out as the single U+00E9, so both spellings of an
        // accented name compare equal.
        QTest::newRow("decomposed composes") << QString::fromUtf8("Cafe\u0301 Bar") << QString::fromUtf8("caf\u00e9bar");
    }
    void normalized()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(q(normalizedForMatching(input.toStdString())), expected);
    }

    // The lone byte 0xff turns into U+FFFD and the blank is removed as usual. In the literal, that
    // blank also ends the hex escape, which would otherwise take in the B as another digit.
    void invalidUtf8StillNormalizes()
    {
        // A file name that is not valid UTF-8 is read with a replacement character.
        std::string name = "Foo\xff Bar";
        QCOMPARE(q(normalizedForMatching(name)), QString::fromUtf8("foo\ufffdbar"));
    }

    // The last two parts between dots are joined and lower-cased, so "com.google.Chrome" gives
    // "googlechrome". A hyphen inside a part stays here, unlike in normalizedForMatching.
    void lastTwo_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("chrome") << "com.google.Chrome" << "googlechrome";
        QTest::newRow("one component") << "Safari" << "safari";
        QTest::newRow("inner hyphen kept") << "com.native-instruments.nativeaccess" << "native-instrumentsnativeaccess";
        // The empty part still counts as one of the last two, which leaves only "app". In the next
        // row the lone dash does not count, so "com" moves up and the result is "comapp".
        QTest::newRow("empty middle") << "com..app" << "app";
        QTest::newRow("dash component dropped") << "com.-.app" << "comapp";
        QTest::newRow("empty") << "" << "";
    }
    void lastTwo()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(q(bundleLastTwoComponents(input.toStdString())), expected);
    }

    // Digits, blanks, hyphens and punctuation go and letters of any script stay, in lower case:
    // "1Password 7" becomes "password".
    void letters_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digits and blank") << "1Password 7" << "password";
        QTest::newRow("unicode letters") << QString::fromUtf8("Ärger-Büro 2") << QString::fromUtf8("ärgerbüro");
        // The accent is a combining mark and not a letter by itself. Testing code points one at a
        // time would drop it and leave a plain "e"; here only the exclamation mark goes.
        QTest::newRow("decomposed accent kept") << QString::fromUtf8("e\u0301!") << QString::fromUtf8("\u00e9");
        QTest::newRow("CJK") << QString::fromUtf8("日本 App") << QString::fromUtf8("日本app");
    }
    void letters()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(q(lettersOnly(input.toStdString())), expected);
    }

    // A company name is given only for identifiers of exactly three parts, and it is the middle
    // one in normalised form. Two or four parts give no result.
    void company_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("three") << "com.spotify.client" << "spotify";
        QTest::newRow("four") << "com.apple.dt.Xcode" << "<absent>";
        QTest::newRow("two") << "com.spotify" << "<absent>";
        QTest::newRow("normalised") << "com.Foo-Bar.app" << "foobar";
        // The middle part exists but normalises to nothing, so the result is present and empty. A
        // caller that only checks for presence would go on with an empty name.
        QTest::newRow("dash middle is empty, not absent") << "com.-.app" << "";
        QTest::newRow("empty middle") << "com..app" << "<absent>";
    }
    void company()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(q(bundleCompanyName(input.toStdString())), expected);
    }

    // The last part is dropped when it is a helper word and at least three parts remain, so
    // "com.example.app.Helper" gives "com.example.app" while "com.example.Helper" gives nothing.
    void base_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("helper") << "com.example.app.Helper" << "com.example.app";
        QTest::newRow("three components") << "com.example.Helper" << "<absent>";
        QTest::newRow("not a helper word") << "com.example.app.Renderer" << "<absent>";
        // The helper word is recognised in any case, but the part that is returned keeps its
        // capitals.
        QTest::newRow("case ignored, case kept") << "com.A.b.AGENT" << "com.A.b";
        QTest::newRow("five components") << "org.Foo.Bar.baz.XPC" << "org.Foo.Bar.baz";
        QTest::newRow("word must be whole") << "com.a.b.helpers" << "<absent>";
    }
    void base()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(q(baseBundleIdentifier(input.toStdString())), expected);
    }

    void everyHelperWordCounts()
    {
        // The prefix has three parts, the fewest that still give a result. It is wrapped in
        // std::string because two character pointers cannot be added.
        for (const char* word : {"helper", "agent", "daemon", "service", "xpc", "launcher", "updater", "installer",
                                 "uninstaller", "login", "extension", "plugin"})
            QCOMPARE(q(baseBundleIdentifier(std::string("a.b.c.") + word)), QStringLiteral("a.b.c"));
    }

    // A version is removed only when it stands at the end, consists of digit groups separated by
    // dots, and has a blank or tab before it.
    void stripVersion_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("xcode") << "Xcode 15.2" << "Xcode";
        QTest::newRow("trailing blank") << "Foo 2 " << "Foo";
        // Without a blank the digit belongs to the name, so "Foo2" and "Foo-2" stay whole.
        QTest::newRow("no blank before digits") << "Foo2" << "Foo2";
        QTest::newRow("hyphen before digits") << "Foo-2" << "Foo-2";
        QTest::newRow("digits only") << "7" << "7";
        QTest::newRow("four groups") << "App 1.2.3.4" << "App";
        QTest::newRow("must reach the end") << "App 1.2b" << "App 1.2b";
        // Tabs are treated like blanks, both around the name and before the version. The next row
        // shows that a line break is not.
        QTest::newRow("tabs trimmed") << "\tApp\t3" << "App";
        QTest::newRow("line break not trimmed") << "\nApp" << "\nApp";
    }
    void stripVersion()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(q(strippingTrailingVersion(input.toStdString())), expected);
    }

    // Counts characters as a reader sees them, not bytes or code points.
    void characterCounts_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("count");
        QTest::newRow("ascii") << "abcde" << 5;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("combining marks") << QString::fromUtf8("e\u0301e\u0301e\u0301e\u0301") << 4;
        // Three people joined by two zero-width joiners are one character; with "a" and "b" that
        // makes 3.
        QTest::newRow("emoji family") << QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467ab") << 3;
        QTest::newRow("crlf is one") << "ab\r\ncd" << 5;
    }
    void characterCounts()
    {
        QFETCH(QString, input);
        QFETCH(int, count);
        QCOMPARE(int(characterCount(input.toStdString())), count);
    }

    void containment_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("contains");
        QTest::newRow("plain") << "googlechromecache" << "chrome" << true;
        QTest::newRow("absent") << "googlecache" << "chrome" << false;
        // std::string::find would report an empty term at position 0. Refusing it here keeps a
        // term that normalised to nothing from matching every name.
        QTest::newRow("empty term never matches") << "anything" << "" << false;
        QTest::newRow("empty text") << "" << "abc" << false;
        QTest::newRow("non-ascii") << QString::fromUtf8("ünïcodeapp") << QString::fromUtf8("ünïcode") << true;
        // The match would end inside a character (e + combining accent).
        QTest::newRow("partial character") << QString::fromUtf8("cafe\u0301") << "cafe" << false;
        // The hit at byte 0 is rejected because an accent follows its "e". The search must go on
        // to the whole word at byte 6, after four letters and the two bytes of the accent.
        QTest::newRow("later whole match") << QString::fromUtf8("cafe\u0301cafe") << "cafe" << true;
    }
    void containment()
    {
        QFETCH(QString, text);
        QFETCH(QString, term);
        QFETCH(bool, contains);
        QCOMPARE(containsCharacters(text.toStdString(), term.toStdString()), contains);
    }

    // The result always has exactly the requested number of characters: short text gets blanks on
    // the right, long text loses its end.
    void padding_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pad") << "ab" << 5 << "ab   ";
        QTest::newRow("cut") << "abcdef" << 3 << "abc";
        QTest::newRow("exact") << "abc" << 3 << "abc";
        // Cutting to 2 keeps two letters with their accents, which are four code points. Cutting
        // by code points would leave only one letter.
        QTest::newRow("cut at character") << QString::fromUtf8("e\u0301e\u0301e\u0301") << 2
                                          << QString::fromUtf8("e\u0301e\u0301");
        // Two characters take six bytes in UTF-8, yet two blanks are added to reach 4, so padding
        // does not go by bytes.
        QTest::newRow("pad by characters") << QString::fromUtf8("日本") << 4 << QString::fromUtf8("日本  ");
    }
    void padding()
    {
        QFETCH(QString, input);
        QFETCH(int, width);
        QFETCH(QString, expected);
        // The rows must not hold a negative width, which would turn into a huge value in this
        // cast.
        QCOMPARE(q(paddedOrCut(input.toStdString(), size_t(width))), expected);
    }
};

QTEST_GUILESS_MAIN(TestStringNormalization)
#include "tst_stringnormalization.moc"

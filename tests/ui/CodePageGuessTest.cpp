// The code page decided from a database's own texts: our fixture databases, each written in one
// code page, are read back and decided as the page they were written in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/RecordTexts.h"
#include "data/TLcfDataBase.h"
#include "platform/font/TTextConverter.h"
#include "ui/CodePageGuess.h"

namespace zan {
namespace {

struct TFixture {
    int codePage;
    const char* language;
    std::vector<std::string> texts;  // UTF-8: actor, title, items..., then a message
};

const TFixture kFixtures[] = {
    {1252,
     "French",
     {"Héloïse", "Chevalière", "Épée longue", "Potion de soin", "Élixir",
      "Bienvenue à l'auberge ! Voulez-vous vous reposer ?"}},
    {1252,
     "German",
     {"Jürgen", "Krieger", "Großes Schwert", "Heiltrank", "Äther",
      "Willkommen im Gasthaus. Möchtest du hier übernachten?"}},
    {1250,
     "Polish",
     {"Michał", "Żołnierz", "Miecz długi", "Mikstura zdrowia", "Eliksir",
      "Witaj w gospodzie! Czy chcesz tu przenocować?"}},
    {1250,
     "Czech",
     {"Jiří", "Rytíř", "Dlouhý meč", "Léčivý lektvar", "Elixír",
      "Vítej v hostinci. Chceš tu přespat?"}},
    {1251,
     "Russian",
     {"Иван", "Воин", "Длинный меч", "Лечебное зелье", "Эликсир",
      "Добро пожаловать в таверну! Хотите отдохнуть?"}},
    {1253,
     "Greek",
     {"Αλέξανδρος", "Πολεμιστής", "Μακρύ σπαθί", "Φίλτρο ζωής", "Ελιξίριο",
      "Καλώς ήρθες στο πανδοχείο! Θέλεις να ξεκουραστείς;"}},
    {932,
     "Japanese",
     {"アレックス", "せんし", "ロングソード", "やくそう", "勇者の剣",
      "ようこそ、宿屋へ！　一晩泊まっていきますか？"}},
    // Katakana alone read in the Korean page are as many hangul, but rare ones.
    {932,
     "Japanese katakana",
     {"アレックス", "ランプ係", "ロングソード", "ポーション", "エリクサー", "ようこそ"}},
    {936,
     "Simplified Chinese",
     {"李小龙", "战士", "长剑", "回复药", "勇者之剑", "欢迎来到旅店！要休息一晚吗？"}},
    {950,
     "Traditional Chinese",
     {"李小龍", "戰士", "長劍", "回復藥", "勇者之劍", "歡迎來到旅店！要休息一晚嗎？"}},
    {949,
     "Korean",
     {"김철수", "전사", "롱소드", "회복약", "용사의 검",
      "여관에 오신 것을 환영합니다! 하룻밤 쉬어 가시겠습니까?"}},
    {874,
     "Thai",
     {"สมชาย", "นักรบ", "ดาบยาว", "ยาฟื้นพลัง", "ยาอายุวัฒนะ", "ยินดีต้อนรับสู่โรงเตี๊ยม! จะพักค้างคืนไหม?"}},
    {1256,
     "Arabic",
     {"علي", "محارب", "سيف طويل", "جرعة شفاء", "إكسير", "مرحبا بك في النزل! هل تريد أن تستريح؟"}},
};

// A database whose texts are those of the fixture in its code page, with the plain ASCII terms
// every game has beside them, written to a file and read back.
std::vector<std::string> FixtureTexts(const TFixture& fixture) {
    const TTextConverter encode("UTF-8", "CP" + std::to_string(fixture.codePage));
    std::vector<std::string> bytes;
    for (const std::string& text : fixture.texts) bytes.push_back(encode.Convert(text).value());
    TLcfDataBase written;
    TLcfPlayerItem& actor = written.actors.FindOrCreate(1);
    actor.name = bytes[0];
    actor.title = bytes[1];
    for (std::size_t i = 2; i + 1 < bytes.size(); ++i)
        written.items.FindOrCreate(static_cast<int32_t>(i - 1)).name = bytes[i];
    written.skills.FindOrCreate(1).name = "Heal";
    TLcfCommonEventItem& event = written.commonEvents.FindOrCreate(1);
    event.name = "Inn";
    TLcfEventScriptLine message;
    message.code = 10110;
    message.text = bytes.back();
    event.script.lines.insert(event.script.lines.begin(), message);

    const std::string path = (std::filesystem::path(ZAN_TEST_SCRATCH) /
                              ("guess-" + std::to_string(fixture.codePage) + ".ldb"))
                                 .string();
    std::filesystem::create_directories(ZAN_TEST_SCRATCH);
    written.SaveToFile(path);
    TLcfDataBase read;
    read.LoadFromFile(path);
    std::vector<std::string> texts = DatabaseTexts(read);
    // The message comes from the event's commands, the names from the records' fields.
    for (const std::string& text : bytes)
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end());
    return texts;
}

TEST(CodePageGuess, EachFixtureDatabaseIsReadInItsOwnCodePage) {
    for (const TFixture& fixture : kFixtures) {
        SCOPED_TRACE(fixture.language);
        const std::vector<std::string> texts = FixtureTexts(fixture);
        EXPECT_EQ(GuessCodePage(texts), fixture.codePage);
    }
}

TEST(CodePageGuess, AStrayByteDoesNotLoseThePage) {
    const TFixture& japanese = kFixtures[6];
    ASSERT_EQ(japanese.codePage, 932);
    std::vector<std::string> texts = FixtureTexts(japanese);
    texts.push_back("Save\x82");  // a lead byte without its trail
    EXPECT_EQ(GuessCodePage(texts), 932);
}

TEST(CodePageGuess, PlainAsciiTextsDecideNothing) {
    EXPECT_EQ(GuessCodePage({"Hero", "Long Sword", "Welcome to the inn!"}), std::nullopt);
    EXPECT_EQ(GuessCodePage({}), std::nullopt);
}

}  // namespace
}  // namespace zan

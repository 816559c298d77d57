// People's names read as names (--names): the surname by its reading as a
// surname, a compound surname whole, the given name in context, and the
// pinyin written as the national standard for names writes it. The table
// holds common and rare polyphonic surnames, compound surnames and given
// names whose characters read otherwise elsewhere.

#include "QueryStream.h"

#include "ContextDataTest.h"
#include "JsonCheck.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace travennic {
namespace {

// Each test asks its question through Answer, which builds a new QueryStream over the fixture's
// shared data_, passes one name as a query argument, finishes the stream and hands back the bytes
// written. The table test compares plain pinyin and tolerates a small share of misses, while the
// format test wants exact bytes or JSON members. The last test runs the same name with and without
// the names switch and expects the two JSON answers to agree once the surname marks are taken out.
class NameAnswersTest : public testing::ContextDataTest
{
protected:
    // What --names writes for `name` in `format`.
    static std::string Answer(
        std::string_view name, OutputFormat format = OutputFormat::Pinyin, ToneStyle tones = ToneStyle::Marks)
    {
        std::string out;
        // The comma expression appends the bytes and then yields true, which tells the stream that
        // its reader is still there. A message means the input was found bad, so here it fails the
        // test. The last argument, true, turns the reading of names on.
        QueryStream stream([&out](std::string_view bytes) { return out.append(bytes), true; },
            [](const std::string &message) { ADD_FAILURE() << message; }, ResultFormat(format, tones), data_, {}, true);
        stream.AnswerQuery(name, "argument 1");
        stream.Finish();
        return out;
    }
};

// Both views point at string literals. The pinyin is written without the line break that ends an
// answer.
struct NameCase {
    std::string_view name;
    std::string_view pinyin;
};

TEST_F(NameAnswersTest, ReadsATableOfNamesAsNames)
{
    const NameCase cases[] = {
        { "单田芳", "Shàn Tiánfāng" },
        { "曾国藩", "Zēng Guófān" },
        { "仇英", "Qiú Yīng" },
        { "区家麟", "Ōu Jiālín" },
        { "解缙", "Xiè Jìn" },
        { "朴槿惠", "Piáo Jǐnhuì" },
        { "查良镛", "Zhā Liángyōng" },
        { "乐毅", "Yuè Yì" },
        { "盖聂", "Gě Niè" },
        { "华佗", "Huà Tuó" },
        { "缪荃孙", "Miào Quánsūn" },
        { "覃振", "Qín Zhèn" },
        { "翟志刚", "Zhái Zhìgāng" },
        { "沈从文", "Shěn Cóngwén" },
        { "宁采臣", "Nìng Cǎichén" },
        { "纪晓岚", "Jǐ Xiǎolán" },
        { "任正非", "Rén Zhèngfēi" },
        { "冼星海", "Xiǎn Xīnghǎi" },
        { "阚泽", "Kàn Zé" },
        { "隗嚣", "Wěi Xiāo" },
        { "褚遂良", "Chǔ Suìliáng" },
        { "逄蒙", "Páng Méng" },
        { "谌容", "Chén Róng" },
        { "臧克家", "Zāng Kèjiā" },
        { "费孝通", "Fèi Xiàotōng" },
        { "薄一波", "Bó Yībō" },
        { "柏杨", "Bǎi Yáng" },
        { "种师道", "Chóng Shīdào" },
        { "员半千", "Yùn Bànqiān" },
        { "折从阮", "Shé Cóngruǎn" },
        { "牟宗三", "Móu Zōngsān" },
        { "燕青", "Yān Qīng" },
        { "过百龄", "Guō Bǎilíng" },
        { "都穆", "Dū Mù" },
        { "卜商", "Bǔ Shāng" },
        { "车胤", "Chē Yìn" },
        { "尉缭", "Wèi Liáo" },
        { "单雄信", "Shàn Xióngxìn" },
        { "曾子墨", "Zēng Zǐmò" },
        { "解晓东", "Xiè Xiǎodōng" },
        { "查海生", "Zhā Hǎishēng" },
        { "曾经纬", "Zēng Jīngwěi" },
        { "万俟卨", "Mòqí Xiè" },
        { "尉迟恭", "Yùchí Gōng" },
        { "诸葛亮", "Zhūgě Liàng" },
        { "欧阳修", "Ōuyáng Xiū" },
        { "司马迁", "Sīmǎ Qiān" },
        { "上官婉儿", "Shàngguān Wǎn'ér" },
        { "令狐冲", "Línghú Chōng" },
        { "长孙无忌", "Zhǎngsūn Wújì" },
        { "澹台灭明", "Tántái Mièmíng" },
        { "东方朔", "Dōngfāng Shuò" },
        { "皇甫谧", "Huángfǔ Mì" },
        { "慕容复", "Mùróng Fù" },
        { "夏侯惇", "Xiàhóu Dūn" },
        { "公孙胜", "Gōngsūn Shèng" },
        { "宇文泰", "Yǔwén Tài" },
        { "王重阳", "Wáng Chóngyáng" },
        { "陈长生", "Chén Chángshēng" },
        { "赵乐天", "Zhào Lètiān" },
        { "孙行者", "Sūn Xíngzhě" },
        { "杨得志", "Yáng Dézhì" },
        { "贾平凹", "Jiǎ Píngwā" },
        { "曾参", "Zēng Shēn" },
        { "李长江", "Lǐ Chángjiāng" },
        { "张大千", "Zhāng Dàqiān" },
        { "邓小平", "Dèng Xiǎopíng" },
        { "马化腾", "Mǎ Huàténg" },
        { "蒋介石", "Jiǎng Jièshí" },
        { "白居易", "Bái Jūyì" },
        { "朱自清", "Zhū Zìqīng" },
        { "郭沫若", "Guō Mòruò" },
        { "张曼玉", "Zhāng Mànyù" },
    };
    std::size_t right = 0;
    std::string wrong;
    for (const NameCase &c : cases) {
        const std::string got = Answer(c.name);
        // The answer ends in a line break which the table leaves out, so 诸葛亮 must give "Zhūgě
        // Liàng" plus "\n". The report cuts that last byte off again; for an empty answer size() -
        // 1 wraps to npos and substr still returns an empty string.
        if (got == std::string(c.pinyin) + "\n")
            ++right;
        else
            wrong += std::string(c.name) + ": " + got.substr(0, got.size() - 1) + " (not " + std::string(c.pinyin)
                + ")\n";
    }
    const std::size_t total = std::size(cases);
    // Whole numbers keep the 98% exact: with 73 names the right side is 7154, so 72 right (7200)
    // passes and 71 (7100) fails. Misses are listed in the message instead of each failing by
    // itself.
    EXPECT_GE(right * 100, total * 98) << right << " of " << total << " names read right; wrong:\n" << wrong;
    // A percentage says nothing about how much was tried, so the table has a lower bound of its
    // own.
    EXPECT_GE(total, 60U);
}

TEST_F(NameAnswersTest, WritesEachFormatWithItsSurnameMarked)
{
    // A compound surname shares one ruby element with an rt for each character; the given name
    // starts another.
    EXPECT_EQ(
        Answer("尉迟恭", OutputFormat::Ruby), "<ruby>尉<rt>yù</rt>迟<rt>chí</rt></ruby><ruby>恭<rt>gōng</rt></ruby>\n");
    EXPECT_EQ(Answer("欧阳安", OutputFormat::Pinyin, ToneStyle::Numbers), "Ou1yang2 An1\n");
    // One argument may hold several names: each is split into surname and given name by itself,
    // the mark 、 becomes a comma and a space, and the letter x passes through.
    EXPECT_EQ(Answer("单田芳、诸葛亮 x"), "Shàn Tiánfāng, Zhūgě Liàng x\n");
    const std::string json = Answer("单田芳", OutputFormat::Json);
    // The line break after the object is not part of the value, so it is cut off first.
    EXPECT_TRUE(testing::JsonCheck::IsOneValue(json.substr(0, json.size() - 1))) << json;
    EXPECT_NE(json.find(R"("character":"单")"), std::string::npos);
    // The search strings span two neighbouring members, so they also fix that "surname" comes
    // directly before "reading". 单 must be marked and come before the unmarked 田.
    const std::size_t first = json.find(R"("surname":true,"reading":"shàn")");
    const std::size_t given = json.find(R"("surname":false,"reading":"tián")");
    EXPECT_TRUE(first != std::string::npos && given != std::string::npos && first < given) << json;
}

// A name whose surname reads as it always does is read as the text is
// read today; only the pinyin's spaces and capitals are a name's.
TEST_F(NameAnswersTest, ANameWithoutASpecialSurnameReadsAsToday)
{
    for (const std::string_view name : { "王小明", "李长江", "张行", "刘重庆", "艾青" }) {
        std::string today;
        // The names argument is left out here, which gives the ordinary reading to compare with.
        QueryStream stream([&today](std::string_view bytes) { return today.append(bytes), true; },
            [](const std::string &) {}, ResultFormat(OutputFormat::Json), data_, {});
        stream.AnswerQuery(name, "argument 1");
        stream.Finish();
        std::string named = Answer(name, OutputFormat::Json);
        // Each mark is removed with its trailing comma, so the members around it close up as in
        // the ordinary answer. Every erase shortens the text, so the search ends.
        for (const std::string_view mark : { R"("surname":true,)", R"("surname":false,)" }) {
            for (std::size_t at; (at = named.find(mark)) != std::string::npos;)
                named.erase(at, mark.size());
        }
        EXPECT_EQ(named, today) << name;
    }
}

} // namespace
} // namespace travennic

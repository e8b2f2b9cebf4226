// Tests of the variable-length integers and strings.
#include <gtest/gtest.h>

#include "data/StreamUtils.h"

namespace zan {
namespace {

// Checks the integer and string coding that the data files are built from, in both directions and
// on damaged input. An integer is stored in groups of seven bits, highest first, with the top bit
// set on each byte but the last; a string is its length in that form followed by its bytes. The
// case table pairs values with their exact bytes, and the later tests cover long forms, cut data,
// signatures and files that cannot be read.
struct VarIntCase {
    int64_t value;
    std::string bytes;
};

TEST(StreamUtils, VarIntExamples) {
    // Entries with a zero byte give their length explicitly, since a plain literal would stop at
    // the zero. 300 is 2 * 128 + 44, hence 0x82 0x2C.
    const VarIntCase cases[] = {
        {0, std::string("\x00", 1)},
        {127, "\x7F"},
        {128, std::string("\x81\x00", 2)},
        {300, "\x82\x2C"},
        {16384, std::string("\x81\x80\x00", 3)},
        {2147483647, "\x87\xFF\xFF\xFF\x7F"},
        {-1, "\x8F\xFF\xFF\xFF\x7F"},
        {-2147483648LL, std::string("\x88\x80\x80\x80\x00", 5)},
    };
    for (const auto& c : cases) {
        TWriteStream out;
        // Negative values are coded as their unsigned 32-bit pattern, so -1 takes the full five
        // bytes; the signed cast after reading restores it.
        WriteVarInt(out, static_cast<uint32_t>(c.value));
        EXPECT_EQ(out.Bytes(), c.bytes) << c.value;
        TReadStream in(c.bytes);
        EXPECT_EQ(static_cast<int32_t>(ReadVarInt(in)), c.value);
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(StreamUtils, VarIntWithCountAndLongForms) {
    TWriteStream out;
    // The third argument puts the number of coded bytes, here 5, in front of the value.
    WriteVarInt(out, 0xFFFFFFFFu, true);
    EXPECT_EQ(out.Bytes(), "\x05\x8F\xFF\xFF\xFF\x7F");
    // Leading empty groups and groups shifted out past 32 bits are accepted.
    const std::string longBytes("\x80\x80\x81\x00", 4);
    TReadStream longForm(longBytes);
    EXPECT_EQ(ReadVarInt(longForm), 128u);
    // Five groups make 35 bits. The first one, 0x1F, is shifted by 28, so only its low four bits
    // remain.
    TReadStream overflow("\x9F\xFF\xFF\xFF\x7F");
    EXPECT_EQ(ReadVarInt(overflow), 0xFFFFFFFFu);
}

TEST(StreamUtils, TruncatedDataRaisesReadError) {
    // In turn: no length at all, a length that breaks off, a length of 3 with two characters, and
    // a huge length with nothing behind it. "ab" is a separate literal because a and b would
    // otherwise count as hex digits of the escape.
    const std::string inputs[] = {"", "\x81",
                                  "\x03"
                                  "ab",
                                  "\x8F\xFF\xFF\xFF\x7F"};
    for (const std::string& bytes : inputs) {
        TReadStream in(bytes);
        std::string s;
        EXPECT_THROW(ReadVarString(in, s), EStreamReadError) << bytes.size();
    }
    try {
        TReadStream in("");
        ReadVarInt(in);
        FAIL();
    } catch (const EStreamReadError& e) {
        EXPECT_STREQ(e.what(), "Stream read error");
    }
}

TEST(StreamUtils, StringsAndSignature) {
    TWriteStream out;
    WriteVarString(out, "");
    // The length counts bytes, not characters, and the bytes are stored unchanged.
    WriteVarString(out, std::string("\x82\xA0z", 3));
    EXPECT_EQ(out.Bytes(), std::string("\x00\x03\x82\xA0z", 5));
    TReadStream in(out.Bytes());
    std::string a, b;
    ReadVarString(in, a);
    ReadVarString(in, b);
    EXPECT_EQ(a, "");
    EXPECT_EQ(b, std::string("\x82\xA0z", 3));

    // A different letter case, one character too few, one too many, and no data.
    const char* wrong[] = {"\x0BLcfDatabase", "\x0ALcfDataBas", "\x0CLcfDataBase!", ""};
    for (const char* w : wrong) {
        TReadStream s(w);
        EXPECT_THROW(CheckSignature(s, "LcfDataBase"), EStreamReadError) << w;
    }
    TReadStream good("\x0BLcfDataBase");
    EXPECT_NO_THROW(CheckSignature(good, "LcfDataBase"));
}

TEST(StreamUtils, UnreadableFileNamesThePath) {
    // The second path exists but is a directory, which must fail in the same way as a missing
    // file.
    for (const char* path : {"/nonexistent/ZAN_RT.lmt", "/"}) {
        try {
            ReadWholeFile(path);
            ADD_FAILURE() << path;
        } catch (const EFileOpenError& e) {
            EXPECT_EQ(e.what(), std::string("Cannot open file ") + path);
        }
    }
}

}  // namespace
}  // namespace zan

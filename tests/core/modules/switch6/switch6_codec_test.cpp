/*
 * Checks how the page-6 switch blocks map to and from their memory bytes. The configuration and
 * basic blocks use BlockValues::pack and unpack, while the expert block uses packSwitch6Expert and
 * unpackSwitch6Expert together with the output and PWM helpers. Every read goes through imageWith,
 * which places the block inside a full 239-byte memory image, so each read also checks the block's
 * address.
 */
#include "core/modules/switch6/switch6_operations.h"
#include "core/modules/switch6/switch6_rules.h"
#include "core/modules/switch6/switch6_tables.h"
#include "core/modules/switch_common/block_values.h"

#include <gtest/gtest.h>

namespace tx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A read image of the whole memory (addresses 1..239) holding `block` at its address.
Bytes imageWith(const BlockTable& t, const Bytes& block, std::uint8_t rest = 0) {
    Bytes image(239, rest);
    // Index 0 of the image is address 1, so the block is copied starting at index address − 1.
    // Every other byte holds rest.
    std::copy(block.begin(), block.end(), image.begin() + t.address - 1);
    return image;
}

TEST(Switch6Codec, ConfigurationBytes) {
    BlockValues c(kSwitch6Config);
    EXPECT_EQ(c.pack(),
              (Bytes{0, 0, 0, 1, 1, 0, 45, 0, 0, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0x1B, 0, 1, 0, 175, 50}));
    c.set(sw6::AlarmDelay, 20000);
    c.set(sw6::GlobalSwitchLimit, 2000);
    c.set(sw6::GlobalChannel, 15);
    c.set(sw6::GlobalOn, 1);
    Bytes bytes = c.pack();
    // The traced scaling: 20000 ms divided by 100 gives 200, which is 0xC8. A limit of 2000
    // divided by 10 gives 200. Channel 15 plus 1 gives 0x10. The flag 1 stays 1.
    EXPECT_EQ(bytes[7], 0xC8);
    EXPECT_EQ(bytes[18], 200);
    EXPECT_EQ(bytes[16], 0x10);
    EXPECT_EQ(bytes[15], 1);
    c.set(sw6::GlobalSwitchLimit, 1000);
    EXPECT_EQ(c.pack()[18], 100);

    // Read back: byte × 100, byte × 10, byte − 1, any non-zero flag checks the box; the filler
    // bytes are ignored.
    bytes[15] = 0x7F;
    bytes[10] = 0x00;
    BlockValues read(kSwitch6Config);
    ASSERT_TRUE(read.unpack(imageWith(kSwitch6Config, bytes)));
    EXPECT_EQ(read.get(sw6::AlarmDelay), 20000);
    EXPECT_EQ(read.get(sw6::GlobalSwitchLimit), 2000);
    EXPECT_EQ(read.get(sw6::GlobalChannel), 15);
    EXPECT_EQ(read.get(sw6::GlobalOn), 1);
}

TEST(Switch6Codec, BasicEntries) {
    BlockValues b(switch6BasicTable());
    // Each output takes 8 bytes, so the 8 outputs make 64 bytes. Output 1's channel 15 is written
    // as 0x10 and its limit 2000 as 0xC8, the same scaling the configuration block uses.
    b.set(basicField(1, BasicColumn::Channel), 15);
    b.set(basicField(1, BasicColumn::Sign), 1);
    b.set(basicField(1, BasicColumn::Limit), 2000);
    b.set(basicField(1, BasicColumn::PwmOrFlash), 1);
    b.set(basicField(3, BasicColumn::PwmOrFlash), 10);
    const Bytes bytes = b.pack();
    ASSERT_EQ(bytes.size(), 64u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8),
              (Bytes{0x10, 0x01, 0xC8, 0x01, 0x1A, 0x1A, 0x1A, 0x1A}));
    EXPECT_EQ(Bytes(bytes.begin() + 16, bytes.begin() + 24),
              (Bytes{3, 0, 175, 0x1A, 0x0A, 0x1A, 0x1A, 0x1A}));
    // Output 8 starts "<" 1250 on channel 8.
    EXPECT_EQ(Bytes(bytes.begin() + 56, bytes.end()), (Bytes{8, 1, 125, 0x1A, 0, 0x1A, 0x1A, 0x1A}));
}

TEST(Switch6Codec, ExpertRows) {
    BlockValues e(switch6ExpertTable());
    // Expert rows take 6 bytes each, 24 × 6 = 144. For row 1, output index 0 is written as 1 and
    // channel 2 as 3, From 900 and To 1300 are divided by 10 to give 0x5A and 0x82, and interval 2
    // stays 2.
    setExpertOutput(e, 1, 0);
    e.set(expertField(1, ExpertColumn::Channel), 2);
    e.set(expertField(1, ExpertColumn::From), 900);
    e.set(expertField(1, ExpertColumn::To), 1300);
    setExpertPwm(e, 1, 5);
    e.set(expertField(1, ExpertColumn::Interval), 2);
    Bytes bytes = packSwitch6Expert(e);
    ASSERT_EQ(bytes.size(), 144u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 6), (Bytes{0x01, 0x03, 0x5A, 0x82, 0x7F, 0x02}));
    // Rows 2..24 are not in use at start: filler only.
    EXPECT_EQ(Bytes(bytes.begin() + 6, bytes.end()), Bytes(138, 0x1B));

    // Row 13: output 5 with "ON/OFF", a window from above to, written as it is.
    e.set(expertField(13, ExpertColumn::Enabled), 1);
    setExpertPwm(e, 13, 2);
    bytes = packSwitch6Expert(e);
    // Row 13 starts at 12 × 6 = 72.
    EXPECT_EQ(Bytes(bytes.begin() + 72, bytes.begin() + 78), (Bytes{5, 5, 170, 210, 0x02, 0}));
}

TEST(Switch6Codec, LevelBytesDecodeToTheirIndex) {
    // All 11 level indices encode to distinct bytes that decode back to their index. The level
    // list turns index 3 into 76, while the other list writes index 2 as it is.
    for (int index = 0; index <= 10; ++index) {
        const std::uint8_t byte = encodeExpertPwm(true, index);
        EXPECT_EQ(decodeExpertPwm(true, byte), index) << int(byte);
    }
    EXPECT_EQ(encodeExpertPwm(true, 3), 76);
    EXPECT_EQ(encodeExpertPwm(false, 2), 2);
}

TEST(Switch6Codec, ExpertReadMarksFillerRowsUnusedAndKeepsTheirValues) {
    BlockValues e(switch6ExpertTable());
    e.set(expertField(2, ExpertColumn::Enabled), 1);
    e.set(expertField(3, ExpertColumn::Enabled), 1);
    Bytes block(144, 0x1B);
    // Reading this row subtracts 1 from the output and the channel, giving output 1 and channel
    // 15. The interval byte 10 is kept as it is.
    const Bytes row1 = {2, 16, 90, 210, 0, 10}; // output 2, level 0 %, 1000 ms
    const Bytes row3 = {7, 1, 100, 120, 1, 0};  // output 7, "ON"
    std::copy(row1.begin(), row1.end(), block.begin());
    std::copy(row3.begin(), row3.end(), block.begin() + 12);
    const BlockValues before = e;
    // Row 2 is all filler, so it comes back marked unused while its other columns keep their
    // values. Row 3's From byte 100 is multiplied by 10 to give 1000.
    ASSERT_TRUE(unpackSwitch6Expert(imageWith(switch6ExpertTable(), block), e));
    EXPECT_EQ(e.get(expertField(1, ExpertColumn::Output)), 1);
    EXPECT_EQ(e.get(expertField(1, ExpertColumn::Channel)), 15);
    EXPECT_EQ(e.get(expertField(1, ExpertColumn::Pwm)), 0);
    EXPECT_EQ(e.get(expertField(1, ExpertColumn::Interval)), 10);
    EXPECT_EQ(e.get(expertField(2, ExpertColumn::Enabled)), 0);
    for (ExpertColumn c : {ExpertColumn::Output, ExpertColumn::From, ExpertColumn::Pwm})
        EXPECT_EQ(e.get(expertField(2, c)), before.get(expertField(2, c)));
    EXPECT_EQ(e.get(expertField(3, ExpertColumn::Enabled)), 1);
    EXPECT_EQ(e.get(expertField(3, ExpertColumn::Output)), 6);
    EXPECT_EQ(e.get(expertField(3, ExpertColumn::Pwm)), 1);
    EXPECT_EQ(e.get(expertField(3, ExpertColumn::From)), 1000);

    // An image that ends inside the block changes nothing.
    BlockValues untouched = before;
    // unpackSwitch6Expert returns false on this short image.
    EXPECT_FALSE(unpackSwitch6Expert(Bytes(200, 1), untouched));
    EXPECT_EQ(untouched, before);
}

// Every keyed field away from its start value, within what its control offers.
void change(BlockValues& v) {
    const auto fields = v.table().fields;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        if (!f.hasControl()) continue;
        // A combo steps to its next index and wraps at maximum + 1. Any other field moves one step
        // up, or down when it already sits at its maximum.
        const int next =
            f.isCombo() ? (f.start + 1) % (f.maximum + 1) : f.start + (f.start < f.maximum ? 1 : -1) * f.step;
        v.set(static_cast<int>(i), next);
    }
}

TEST(Switch6Codec, BlocksRoundTripThroughTheirBytes) {
    for (Switch6Block which : {Switch6Block::Config, Switch6Block::Basic, Switch6Block::Expert}) {
        SCOPED_TRACE(static_cast<int>(which));
        const BlockTable& t = switch6Table(which);
        BlockValues v(t);
        change(v);
        // Fitting is done before the comparison, so the expected expert values are the fitted ones
        // that packing can carry.
        if (which == Switch6Block::Expert) fitExpertPwmLists(v);
        const bool expert = which == Switch6Block::Expert;
        auto pack = [&](const BlockValues& x) { return expert ? packSwitch6Expert(x) : x.pack(); };
        BlockValues read(t);
        auto unpack = [&](BlockValues& x, const Bytes& bytes) {
            return expert ? unpackSwitch6Expert(imageWith(t, bytes), x) : x.unpack(imageWith(t, bytes));
        };
        ASSERT_TRUE(unpack(read, pack(v)));
        EXPECT_EQ(read, v);
        BlockValues again(t);
        // A second pass, packing the values that were read, must give the same values again, so
        // decoding and encoding agree in both directions.
        ASSERT_TRUE(unpack(again, pack(read)));
        EXPECT_EQ(again, read);
    }
}

} // namespace
} // namespace tx

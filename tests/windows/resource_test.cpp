// The program's icon and version record, compiled by the resource compiler
// from the script that the build writes of program/brennola.rc.in into this test
// program, and read back the way Windows reads them: the version record
// through the version API, the icon through the resource API, image by image
// against data/icons/brennola.ico.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "support/row_name.h"

namespace {

// The version record of this very executable.
class VersionRecord : public ::testing::Test {
protected:
    // GoogleTest runs this once per test suite, so the derived VersionText suite loads the record
    // again for itself. Item depends on it having filled the buffer.
    static void SetUpTestSuite() {
        char path[MAX_PATH] = {};
        ASSERT_GT(GetModuleFileNameA(nullptr, path, sizeof path), 0U);
        // The API keeps this parameter for form's sake and just sets it to zero; the later call
        // ignores it.
        DWORD handle = 0;
        const DWORD size = GetFileVersionInfoSizeA(path, &handle);
        ASSERT_GT(size, 0U) << "no version record in " << path;
        record_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, record_.data()));
    }

    // The bytes of one item of the record, or nullptr when it is missing.
    static const void* Item(const std::string& name, UINT& length) {
        // The value found points into record_ and is not a copy, so it holds only while that
        // buffer is left unchanged.
        void* value = nullptr;
        length = 0;
        if (!VerQueryValueA(record_.data(), name.c_str(), &value, &length)) {
            return nullptr;
        }
        return value;
    }

    static std::vector<char> record_;
};

std::vector<char> VersionRecord::record_;

TEST_F(VersionRecord, FixedPartCarriesTheFileVersion) {
    UINT length = 0;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Item("\\", length));
    ASSERT_NE(fixed, nullptr);
    // The length is checked before any field is read, so a short record ends the test here.
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    // The fixed signature that marks a VS_FIXEDFILEINFO structure.
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDU);
    const DWORD high = MAKELONG(BRENNOLA_VERSION_MINOR, BRENNOLA_VERSION_MAJOR);
    const DWORD low = MAKELONG(BRENNOLA_VERSION_TWEAK, BRENNOLA_VERSION_PATCH);
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    // The numeric product version follows the file version, unlike the product version text, which
    // is the constant 1.0.0.0.
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileFlags, 0U);
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

// The translation item is an array of pairs, a language identifier and a code page of one WORD
// each. One pair is 4 bytes; 0x0407 is German as used in Germany.
TEST_F(VersionRecord, GermanWithCodePage1252) {
    UINT length = 0;
    const auto* translation = static_cast<const WORD*>(Item("\\VarFileInfo\\Translation", length));
    ASSERT_NE(translation, nullptr);
    ASSERT_EQ(length, 2 * sizeof(WORD)) << "exactly one language";
    EXPECT_EQ(translation[0], 0x0407);
    EXPECT_EQ(translation[1], 1252);
}

struct StringItem {
    const char* name;
    const char* value;
};

// GoogleTest finds this by the argument's type and prints the item's name in its messages instead
// of raw bytes.
void PrintTo(const StringItem& item, std::ostream* out) {
    *out << item.name;
}

// Only the two version texts are filled; the product's differs from the
// file's on purpose.
const StringItem kStringItems[] = {
    {"FileVersion", BRENNOLA_VERSION},
    {"ProductVersion", "1.0.0.0"},
    {"CompanyName", ""},
    {"FileDescription", ""},
    {"InternalName", ""},
    {"LegalCopyright", ""},
    {"LegalTrademarks", ""},
    {"OriginalFilename", ""},
    {"ProductName", ""},
    {"Comments", ""},
};

class VersionText : public VersionRecord, public ::testing::WithParamInterface<StringItem> {};

// The table's key is the translation pair in hexadecimal: 0407 for the language and 04E4, which is
// 1252, for the code page. It must agree with the translation item.
TEST_P(VersionText, HasItsValue) {
    UINT length = 0;
    const auto* value = static_cast<const char*>(
        Item(std::string("\\StringFileInfo\\040704E4\\") + GetParam().name, length));
    ASSERT_NE(value, nullptr) << "missing from the German string table";
    // The length counts the terminating zero, where there is one.
    EXPECT_EQ(std::string(value, std::strlen(value)), GetParam().value);
    // An upper bound, because an empty text may be reported with length 0 or 1. It also catches
    // characters hidden behind an early zero, which the comparison above cannot see.
    EXPECT_LE(length, std::strlen(GetParam().value) + 1);
}

INSTANTIATE_TEST_SUITE_P(Items, VersionText, ::testing::ValuesIn(kStringItems),
                         brennola::test_support::RowName());

// One image of an icon file's directory.
struct IconImage {
    int width;
    int height;
    int bitCount;
    std::vector<unsigned char> bytes;
};

// Reads a little-endian number of up to 4 bytes, starting with the highest: 01 02 gives 2, then 2
// × 256 + 1 = 513. Reading past the end of the data throws through at().
std::uint32_t Little(const std::vector<unsigned char>& data, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = (value << 8) | data.at(at + static_cast<std::size_t>(i));
    }
    return value;
}

// Gives an empty list when the file cannot be opened, is shorter than the 6-byte header or does
// not have type 1, which stands for an icon.
std::vector<IconImage> ReadIconFile(const char* path) {
    std::vector<unsigned char> data;
    if (std::FILE* file = std::fopen(path, "rb")) {
        unsigned char chunk[4096];
        std::size_t count = 0;
        while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
            data.insert(data.end(), chunk, chunk + count);
        }
        std::fclose(file);
    }
    std::vector<IconImage> images;
    if (data.size() < 6 || Little(data, 2, 2) != 1) {
        return images;
    }
    const std::uint32_t count = Little(data, 4, 2);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Directory entries of 16 bytes follow the header, so the third starts at 6 + 32 = 38. Its
        // last 8 bytes give the image's size and its offset from the start of the file.
        const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
        const std::uint32_t size = Little(data, entry + 8, 4);
        const std::uint32_t offset = Little(data, entry + 12, 4);
        // A size byte of 0 stands for 256.
        images.push_back(
            {data.at(entry) == 0 ? 256 : data.at(entry),
             data.at(entry + 1) == 0 ? 256 : data.at(entry + 1),
             static_cast<int>(Little(data, entry + 6, 2)),
             std::vector<unsigned char>(data.begin() + offset, data.begin() + offset + size)});
    }
    return images;
}

// The group icon "MAINICON" and its images, as the resource API gives them.
std::vector<IconImage> ReadIconResource(const char* name) {
    std::vector<IconImage> images;
    const HMODULE module = GetModuleHandleA(nullptr);
    const HRSRC group = FindResourceA(module, name, MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
    if (group == nullptr) {
        return images;
    }
    // The pointer leads into the loaded module itself and needs no release; the directory is
    // copied so that Little can check its bounds.
    const auto* bytes =
        static_cast<const unsigned char*>(LockResource(LoadResource(module, group)));
    const std::vector<unsigned char> data(bytes, bytes + SizeofResource(module, group));
    const std::uint32_t count = Little(data, 4, 2);
    for (std::uint32_t i = 0; i < count; ++i) {
        // An entry is 14 bytes here, not 16: it ends in the 2-byte number of an icon resource
        // where the file has a 4-byte offset. The second starts at 20 and has that number at 32.
        const std::size_t entry = 6 + 14 * static_cast<std::size_t>(i);
        const auto id = static_cast<WORD>(Little(data, entry + 12, 2));
        // Resource type 3 is RT_ICON, a single image, looked up by number and not by name.
        const HRSRC icon = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3));
        IconImage image{data.at(entry) == 0 ? 256 : data.at(entry),
                        data.at(entry + 1) == 0 ? 256 : data.at(entry + 1),
                        static_cast<int>(Little(data, entry + 6, 2)),
                        {}};
        // An image that is listed but not found keeps empty bytes, so it shows up as a difference
        // in the comparison and not as a crash.
        if (icon != nullptr) {
            const auto* pixels =
                static_cast<const unsigned char*>(LockResource(LoadResource(module, icon)));
            image.bytes.assign(pixels, pixels + SizeofResource(module, icon));
        }
        images.push_back(image);
    }
    return images;
}

TEST(ProgramIcon, MainIconIsTheIconFileImageByImage) {
    const std::vector<IconImage> file = ReadIconFile(BRENNOLA_ICON_FILE);
    ASSERT_FALSE(file.empty()) << "cannot read " << BRENNOLA_ICON_FILE;
    const std::vector<IconImage> resource = ReadIconResource("MAINICON");
    // This has to stop the test, as the loop uses one index for both lists. Images are compared in
    // directory order, so the same images in another order fail.
    ASSERT_EQ(resource.size(), file.size());
    for (std::size_t i = 0; i < file.size(); ++i) {
        SCOPED_TRACE(std::to_string(file[i].width) + "x" + std::to_string(file[i].height));
        EXPECT_EQ(resource[i].width, file[i].width);
        EXPECT_EQ(resource[i].height, file[i].height);
        EXPECT_EQ(resource[i].bitCount, file[i].bitCount);
        // Compared as a plain truth value, so a mismatch does not print whole images into the log.
        EXPECT_TRUE(resource[i].bytes == file[i].bytes) << "image data differ";
    }
}

// The list is compared with its order, so a size that appears twice, say at another colour depth,
// fails too.
TEST(ProgramIcon, HoldsEverySizeOfTheDesktopIcons) {
    std::vector<int> sizes;
    for (const IconImage& image : ReadIconResource("MAINICON")) {
        EXPECT_EQ(image.width, image.height);
        sizes.push_back(image.width);
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 64, 128, 256}));
}

// Lets Windows choose and build the icon itself, without the directory reading used above.
TEST(ProgramIcon, LoadsByItsName) {
    EXPECT_NE(LoadIconA(GetModuleHandleA(nullptr), "MAINICON"), nullptr);
}

}  // namespace

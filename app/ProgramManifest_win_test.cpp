// The manifest and the version resource, read back from this test program,
// which embeds the same resource script as zavel.exe.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/WideText_win.h"

namespace {

// Copies resource 1 of the manifest type out of this executable. The bytes carry no terminating
// NUL, so their length comes from SizeofResource; any step that fails gives an empty string.
std::string manifestText() {
    const HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    if (!found) return "";
    HGLOBAL loaded = LoadResource(module, found);
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    return bytes ? std::string(bytes, SizeofResource(module, found)) : "";
}

// The version block of this program's own file, as Explorer reads it.
std::vector<char> versionBlock() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    // The size is 0 when the file has no version information, which leaves the vector empty and
    // skips the read below.
    std::vector<char> block(GetFileVersionInfoSizeW(path, &ignored));
    if (block.empty() || !GetFileVersionInfoW(path, 0, static_cast<DWORD>(block.size()), block.data())) return {};
    return block;
}

// Looks up one named string under the key 040904B0, which is language 0409 and code page 04B0 in
// hexadecimal. A string stored under another pair is not found and gives "". The value found
// points into block, so it is converted to a string of its own before returning.
std::string versionString(std::vector<char>& block, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(block.data(), query.c_str(), &value, &length) || length == 0) return "";
    return fromWide(static_cast<const wchar_t*>(value));
}

}  // namespace

TEST(ProgramManifest, DeclaresPerMonitorAwarenessTheSystemsAndCommonControls6) {
    const std::string manifest = manifestText();
    ASSERT_FALSE(manifest.empty());
    const char* const wanted[] = {
        "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2",
        "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>",
        "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
        "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  // Vista
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
        "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10 and 11
    };
    // A plain substring search: spacing, attribute order and letter case in the manifest must
    // match these texts exactly. Each missing one is reported by itself.
    for (const char* text : wanted) EXPECT_NE(manifest.find(text), std::string::npos) << text;
}

TEST(ProgramManifest, TheVersionResourceCarriesTheBuildsVersion) {
    std::vector<char> block = versionBlock();
    ASSERT_FALSE(block.empty());
    // Will point into block, so block has to stay alive and unchanged while this is read.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    const std::string version = ZAVEL_PROJECT_VERSION;  // from project() in CMakeLists.txt
    // Each DWORD packs two 16-bit parts. For 1.2.3 the MS value is 0x00010002 and the LS value
    // 0x00030000, which gives "1.2.3"; the fourth part, the low word of LS, is left out of the
    // text.
    const std::string fileVersion = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                                    std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                                    std::to_string(HIWORD(fixed->dwFileVersionLS));
    EXPECT_EQ(fileVersion, version);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    // The version strings are stored separately from the binary numbers, so agreement above proves
    // nothing about them.
    EXPECT_EQ(versionString(block, L"FileVersion"), version);
    EXPECT_EQ(versionString(block, L"ProductVersion"), version);
    EXPECT_EQ(versionString(block, L"ProductName"), "Zavel");
    EXPECT_FALSE(versionString(block, L"FileDescription").empty());
}

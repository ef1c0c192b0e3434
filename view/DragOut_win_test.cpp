/*
 * Drives the data object, its format enumerator and the drop source through their COM interfaces,
 * without starting a real drag. The data object is checked both by reading the raw block and by
 * asking the shell's own reader. Release returns the remaining count, so a final 0 shows that no
 * reference leaked. The drop source picks its button when it is made, so its test sets the
 * thread's keyboard state before each creation and puts the old state back at the end.
 */
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "view/DragOut_win.h"

namespace {

FORMATETC formatOf(CLIPFORMAT format, DWORD medium) { return {format, nullptr, DVASPECT_CONTENT, -1, medium}; }

// The paths of a file drop, read back the way receivers read them.
std::vector<std::wstring> pathsIn(HDROP drop) {
    std::vector<std::wstring> paths;
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // With no buffer the call returns the length without the terminator, which is just the
        // size the string needs.
        std::wstring path(DragQueryFileW(drop, i, nullptr, 0), L'\0');
        // The buffer size counts the terminator, which lands on the string's own: for "x" the
        // length is 1 and the size passed is 2.
        DragQueryFileW(drop, i, &path[0], static_cast<UINT>(path.size() + 1));
        paths.push_back(path);
    }
    return paths;
}

}  // namespace

// The wanted paths are written out in UTF-16 here, apart from the program's
// conversion.
TEST(DragOutData, OffersTheOnePathAsAWideFileDropInAFreshBlockPerRequest) {
    struct Case {
        const char* path;  // UTF-8, as the window holds it
        std::wstring wide;
    };
    // The paths cover plain ASCII, spaces, a single character, and UTF-8 sequences of two, three
    // and four bytes. The four-byte one becomes a surrogate pair, so it counts as two units in the
    // size check below.
    const Case cases[] = {
        {"C:\\pictures\\a.gif", L"C:\\pictures\\a.gif"},
        {"C:\\with spaces\\b c.jpg", L"C:\\with spaces\\b c.jpg"},
        {"x", L"x"},
        {"C:\\\xE7\x85\xA7\xE7\x89\x87\\\xE7\x8C\xAB.jpg", L"C:\\\u7167\u7247\\\u732B.jpg"},
        {"C:\\\xCE\xB5\xCE\xB9\xCE\xBA\xCF\x8C\xCE\xBD\xCE\xB1.gif", L"C:\\\u03B5\u03B9\u03BA\u03CC\u03BD\u03B1.gif"},
        {"C:\\smile \xF0\x9F\x98\x80.png", L"C:\\smile \xD83D\xDE00.png"},
    };
    for (const Case& c : cases) {
        const char* path = c.path;
        SCOPED_TRACE(path);
        IDataObject* data = createFileDataObject(path);
        ASSERT_NE(data, nullptr);
        FORMATETC format = fileDropFormat();
        STGMEDIUM first{}, second{};
        // Both copies are held at once; were the first released before the second request, its
        // handle could be reused and the comparison would mean nothing.
        ASSERT_EQ(data->GetData(&format, &first), S_OK);
        ASSERT_EQ(data->GetData(&format, &second), S_OK);
        EXPECT_NE(first.hGlobal, second.hGlobal) << "each receiver owns its copy";
        EXPECT_EQ(first.tymed, static_cast<DWORD>(TYMED_HGLOBAL));
        EXPECT_EQ(first.pUnkForRelease, nullptr);
        // A 20-byte header, then the path and two terminators in two-byte units: "x" gives 20 + (1
        // + 2) * 2 = 26.
        EXPECT_EQ(GlobalSize(first.hGlobal), 20 + (c.wide.size() + 2) * sizeof(wchar_t));
        const auto* header = static_cast<const DROPFILES*>(GlobalLock(first.hGlobal));
        // The offset of the path list from the start of the block, so the list follows the header
        // directly.
        EXPECT_EQ(header->pFiles, 20u);
        EXPECT_TRUE(header->fWide);
        const auto* list = reinterpret_cast<const wchar_t*>(header + 1);
        EXPECT_EQ(std::wstring(list), c.wide);
        // Index `size()` holds the path's own terminator; the one after it closes the list.
        EXPECT_EQ(list[c.wide.size() + 1], L'\0') << "an empty name ends the list";
        GlobalUnlock(first.hGlobal);
        EXPECT_EQ(pathsIn(static_cast<HDROP>(first.hGlobal)), std::vector<std::wstring>{c.wide});
        // Frees the block, since `pUnkForRelease` is null. The data object's own block is
        // untouched, so the order of these releases does not matter.
        ReleaseStgMedium(&first);
        ReleaseStgMedium(&second);
        EXPECT_EQ(data->Release(), 0u);
    }
}

// Both questions are put for each format because they look at different fields: GetData compares
// the medium as well, QueryGetData the clipboard format alone. That is why the two middle cases
// expect different answers.
TEST(DragOutData, AnswersOnlyForFilesInGlobalMemory) {
    struct Case {
        const char* name;
        FORMATETC format;
        HRESULT getData, queryGetData;
    };
    const Case cases[] = {
        {"files in global memory", formatOf(CF_HDROP, TYMED_HGLOBAL), S_OK, S_OK},
        {"files in a stream", formatOf(CF_HDROP, TYMED_ISTREAM), E_NOTIMPL, S_OK},
        {"files in any of two media", formatOf(CF_HDROP, TYMED_HGLOBAL | TYMED_ISTREAM), E_NOTIMPL, S_OK},
        {"text", formatOf(CF_TEXT, TYMED_HGLOBAL), E_NOTIMPL, E_NOTIMPL},
        {"a bitmap", formatOf(CF_DIB, TYMED_HGLOBAL), E_NOTIMPL, E_NOTIMPL},
    };
    IDataObject* data = createFileDataObject("C:\\a.gif");
    ASSERT_NE(data, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FORMATETC format = c.format;
        STGMEDIUM medium{};
        const HRESULT got = data->GetData(&format, &medium);
        EXPECT_EQ(got, c.getData);
        // Only a successful request fills the medium; after a refusal there is nothing to release.
        if (got == S_OK) ReleaseStgMedium(&medium);
        EXPECT_EQ(data->QueryGetData(&format), c.queryGetData);
    }
    FORMATETC format = fileDropFormat();
    STGMEDIUM medium{};
    EXPECT_EQ(data->GetDataHere(&format, &medium), E_NOTIMPL);
    EXPECT_EQ(data->SetData(&format, &medium, FALSE), E_NOTIMPL);
    EXPECT_EQ(data->Release(), 0u);
}

TEST(DragOutData, EnumeratesItsOneFormatAndCountsEveryReference) {
    IDataObject* data = createFileDataObject("C:\\a.gif");
    ASSERT_NE(data, nullptr);
    // A pointer that is not null to begin with, so the check below proves that a refused call
    // clears it.
    IEnumFORMATETC* formats = reinterpret_cast<IEnumFORMATETC*>(1);
    EXPECT_EQ(data->EnumFormatEtc(DATADIR_SET, &formats), E_NOTIMPL);
    EXPECT_EQ(formats, nullptr);
    EXPECT_EQ(data->EnumFormatEtc(DATADIR_GET, nullptr), E_POINTER);
    ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &formats), S_OK);

    FORMATETC got[2]{};
    // A stale count, to show that Next overwrites it.
    ULONG fetched = 9;
    // The one entry is copied and the position moves from 0 to 1, but two were asked for, hence
    // S_FALSE along with a valid entry.
    EXPECT_EQ(formats->Next(2, got, &fetched), S_FALSE) << "only one to give";
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(got[0].cfFormat, CF_HDROP);
    EXPECT_EQ(got[0].tymed, static_cast<DWORD>(TYMED_HGLOBAL));
    EXPECT_EQ(got[0].lindex, -1);
    EXPECT_EQ(formats->Next(1, got, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    // At position 1 of 1 nothing is left, and a skip of 1 exceeds 0.
    EXPECT_EQ(formats->Skip(1), S_FALSE) << "past the end, the position stays";
    EXPECT_EQ(formats->Reset(), S_OK);
    // Refused before anything is copied, so the position stays at 0 and the Skip that follows
    // still has an entry to pass.
    EXPECT_EQ(formats->Next(2, got, nullptr), S_FALSE) << "more than one needs a count";
    EXPECT_EQ(formats->Skip(1), S_OK);
    IEnumFORMATETC* clone = nullptr;
    ASSERT_EQ(formats->Clone(&clone), S_OK);
    EXPECT_EQ(clone->Next(1, got, nullptr), S_FALSE) << "the clone starts where its source was";
    // Moves only the clone, which has its own position and its own list.
    EXPECT_EQ(clone->Reset(), S_OK);
    EXPECT_EQ(clone->Next(1, got, nullptr), S_OK);

    // Interfaces: its own and IUnknown, each adding one reference.
    IUnknown* unknown = nullptr;
    ASSERT_EQ(data->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    // Again a non-null start: a failed query has to null the pointer.
    IDropSource* wrong = reinterpret_cast<IDropSource*>(1);
    EXPECT_EQ(data->QueryInterface(IID_IDropSource, reinterpret_cast<void**>(&wrong)), E_NOINTERFACE);
    EXPECT_EQ(wrong, nullptr);
    // Drops from 2 to 1 while both enumerators are still alive, so they hold no reference to the
    // data object.
    EXPECT_EQ(unknown->Release(), 1u);
    EXPECT_EQ(clone->Release(), 0u);
    EXPECT_EQ(formats->Release(), 0u);
    EXPECT_EQ(data->Release(), 0u);
}

// The button down when the drag begins leads it; the other one cancels.
TEST(DragOutSource, DropsWhenTheLeadingButtonIsUpAndCancelsOnEscapeOrTheOther) {
    struct Case {
        const char* name;
        int buttonDown;  // at the start, 0 for none
        BOOL escape;
        DWORD keys;
        HRESULT expected;
    };
    const Case cases[] = {
        {"left held", VK_LBUTTON, FALSE, MK_LBUTTON, S_OK},
        {"left let go", VK_LBUTTON, FALSE, 0, DRAGDROP_S_DROP},
        {"left with right", VK_LBUTTON, FALSE, MK_LBUTTON | MK_RBUTTON, DRAGDROP_S_CANCEL},
        {"left with escape", VK_LBUTTON, TRUE, MK_LBUTTON, DRAGDROP_S_CANCEL},
        {"right held", VK_RBUTTON, FALSE, MK_RBUTTON, S_OK},
        {"right let go", VK_RBUTTON, FALSE, 0, DRAGDROP_S_DROP},
        {"right with left", VK_RBUTTON, FALSE, MK_LBUTTON | MK_RBUTTON, DRAGDROP_S_CANCEL},
        {"no button", 0, FALSE, MK_LBUTTON, DRAGDROP_S_DROP},
        {"no button, escape", 0, TRUE, 0, DRAGDROP_S_CANCEL},
    };
    // SetKeyboardState changes the whole table for this thread, so the old one is kept for later
    // tests.
    BYTE saved[256];
    GetKeyboardState(saved);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BYTE state[256] = {};
        // The table is indexed by virtual key, and the high bit marks a key as down. For 0, no
        // button, it stays clear.
        if (c.buttonDown) state[c.buttonDown] = 0x80;
        SetKeyboardState(state);
        // Has to come after SetKeyboardState, as the constructor reads the buttons only once.
        IDropSource* source = createFileDropSource();
        ASSERT_NE(source, nullptr);
        // The keys are passed in directly, independent of the table: in "no button" a held left
        // button matches neither empty mask, so the answer is a drop.
        EXPECT_EQ(source->QueryContinueDrag(c.escape, c.keys), c.expected);
        EXPECT_EQ(source->GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
        EXPECT_EQ(source->Release(), 0u);
    }
    SetKeyboardState(saved);
}

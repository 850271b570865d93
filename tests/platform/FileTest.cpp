/*
 * Tests File, which wraps one open file with create, read-only and read-write opens, read, write,
 * seek, flush, length, close, move and a stored last error. It also tests the FileSystem functions
 * that query attributes, clear read-only, delete files and remove empty folders, and
 * FolderForDeletes, which deletes names relative to a folder and leaves the Windows error code for
 * the caller. Each test works in its own ScratchFolder and checks results with direct Win32 calls,
 * so the wrappers are judged by what actually reaches disk.
 */
#include "engine/platform/FileChanges.h"
#include "engine/platform/FileSystem.h"
#include "framework/File.h"
#include "framework/Utf8.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Produces deterministic bytes that depend on the offset, so a misplaced seek or overlapping write
// shows up. Index 0 gives 3, index 1 gives 10, and index 40 gives 283, which wraps to 27 as a
// char.
std::string pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + 3);
    return bytes;
}

// Reads in 4096-byte chunks from the current position until a read fails or returns zero bytes,
// which marks the end of the file.
std::string readAll(File& file) {
    std::string content;
    char chunk[4096];
    DWORD got = 0;
    while (file.read(chunk, sizeof(chunk), got) && got > 0)
        content.append(chunk, got);
    return content;
}

} // namespace

TEST(File, CreateWriteSeekReadAndLength) {
    ScratchFolder folder;
    const std::string path = folder.utf8() + "\\data.bin";
    const std::string content = pattern(10000);

    File file;
    ASSERT_TRUE(file.create(path));
    ASSERT_TRUE(file.write(content.data(), static_cast<DWORD>(content.size())));
    std::uint64_t size = 0;
    ASSERT_TRUE(file.length(size));
    EXPECT_EQ(size, 10000u);

    // Overwriting in the middle keeps the length, as in-place clearing relies on.
    const std::string zeros(512, '\0');
    // Seeking to 32 and writing 512 zero bytes replaces bytes 32 through 543.
    ASSERT_TRUE(file.seek(32));
    ASSERT_TRUE(file.write(zeros.data(), 512));
    ASSERT_TRUE(file.flush());
    ASSERT_TRUE(file.length(size));
    EXPECT_EQ(size, 10000u);

    ASSERT_TRUE(file.seek(0));
    std::string expected = content;
    expected.replace(32, 512, zeros);
    // From offset 0, readAll takes chunks of 4096, 4096 and 1808 bytes, then a zero-byte read ends
    // the loop.
    EXPECT_EQ(readAll(file), expected);

    // A negative offset from FILE_END lands 16 bytes before the end, at 9984.
    ASSERT_TRUE(file.seek(-16, FILE_END));
    EXPECT_EQ(readAll(file), content.substr(10000 - 16));
    file.close();
    EXPECT_FALSE(file.isOpen());

    // The bytes really are on disk.
    const std::wstring wide = widen(path);
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    ASSERT_TRUE(::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data));
    // Only the low size word is checked, which is enough for 10000 bytes.
    EXPECT_EQ(data.nFileSizeLow, 10000u);
}

TEST(File, CreateEmptiesAnExistingFile) {
    ScratchFolder folder;
    writeTestFile(folder.wide() + L"\\old.txt", "old content");
    File file;
    ASSERT_TRUE(file.create(folder.utf8() + "\\old.txt"));
    // Starting at 1 shows that length really wrote zero instead of leaving the value untouched.
    std::uint64_t size = 1;
    ASSERT_TRUE(file.length(size));
    EXPECT_EQ(size, 0u);
}

TEST(File, FailuresKeepTheErrorCode) {
    ScratchFolder folder;
    File file;
    // Opening a missing file read-write fails with ERROR_FILE_NOT_FOUND and, as checked next, does
    // not create it.
    EXPECT_FALSE(file.openReadWrite(folder.utf8() + "\\missing.txt"));
    EXPECT_EQ(file.lastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(pathExists(folder.wide() + L"\\missing.txt")) << "opening must never create";
    EXPECT_FALSE(file.openRead(folder.utf8() + "\\missing.txt"));
    EXPECT_FALSE(file.isOpen());

    writeTestFile(folder.wide() + L"\\text.txt", "abc");
    ASSERT_TRUE(file.openRead(folder.utf8() + "\\text.txt"));
    EXPECT_EQ(file.lastError(), static_cast<DWORD>(ERROR_SUCCESS));
    // A file opened for reading refuses writes with access denied. The refusal leaves the position
    // at the start, as readAll then returns the whole content.
    EXPECT_FALSE(file.write("x", 1));
    EXPECT_EQ(file.lastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(readAll(file), "abc");
}

TEST(File, ShareModes) {
    ScratchFolder folder;
    const std::string path = folder.utf8() + "\\shared.dat";
    writeTestFile(widen(path), "0123456789");

    File exclusive;
    // The default share mode of openReadWrite lets no other open through, not even a read.
    ASSERT_TRUE(exclusive.openReadWrite(path));
    File other;
    EXPECT_FALSE(other.openRead(path));
    EXPECT_EQ(other.lastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    exclusive.close();

    File first;
    // With Share::ReadWrite on both opens, two read-write handles coexist, and the earlier refused
    // object can now open for reading.
    ASSERT_TRUE(first.openReadWrite(path, File::Share::ReadWrite));
    File second;
    EXPECT_TRUE(second.openReadWrite(path, File::Share::ReadWrite));
    EXPECT_TRUE(other.openRead(path));
}

TEST(File, MoveTransfersTheOpenFile) {
    ScratchFolder folder;
    writeTestFile(folder.wide() + L"\\m.txt", "moved");
    File first;
    ASSERT_TRUE(first.openRead(folder.utf8() + "\\m.txt"));
    // Moving leaves the source closed, so only one object owns the open file.
    File second = std::move(first);
    EXPECT_FALSE(first.isOpen());
    EXPECT_EQ(readAll(second), "moved");
}

TEST(FileSystem, AttributesAndExistence) {
    ScratchFolder folder;
    writeTestFile(folder.wide() + L"\\f.txt", "x");
    const std::string file = folder.utf8() + "\\f.txt";

    // fileExists is true for folders as well; the directory bit from fileAttributes tells the two
    // apart, and a missing path gives INVALID_FILE_ATTRIBUTES.
    EXPECT_TRUE(fileExists(file));
    EXPECT_FALSE(fileAttributes(file) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(fileExists(folder.utf8()));
    EXPECT_TRUE(fileAttributes(folder.utf8()) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_FALSE(fileExists(folder.utf8() + "\\absent"));
    EXPECT_EQ(fileAttributes(folder.utf8() + "\\absent"), INVALID_FILE_ATTRIBUTES);
}

TEST(FileSystem, ReadOnlyFileIsClearedThenDeleted) {
    ScratchFolder folder;
    const std::wstring wide = folder.wide() + L"\\locked.txt";
    writeTestFile(wide, "x");
    ASSERT_TRUE(::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    const std::string path = narrow(wide);

    // deleteFile does not remove a read-only file on its own; clearReadOnly has to come first.
    EXPECT_FALSE(deleteFile(path));
    EXPECT_TRUE(pathExists(wide));

    // clearReadOnly removes only the read-only bit, since hidden stays set. On an already writable
    // file it still succeeds, and on a missing file it fails.
    ASSERT_TRUE(clearReadOnly(path));
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    EXPECT_FALSE(attributes & FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN) << "the other attributes stay";
    EXPECT_TRUE(clearReadOnly(path)) << "a writable file needs nothing";

    EXPECT_TRUE(deleteFile(path));
    EXPECT_FALSE(pathExists(wide));
    // A second delete of the same file fails.
    EXPECT_FALSE(deleteFile(path));
    EXPECT_FALSE(clearReadOnly(path));
}

TEST(FileSystem, RemoveDirectoryOnlyWhenEmpty) {
    ScratchFolder folder;
    const std::wstring sub = folder.wide() + L"\\sub";
    ASSERT_TRUE(::CreateDirectoryW(sub.c_str(), nullptr));
    writeTestFile(sub + L"\\f.txt", "x");

    // removeDirectory refuses a folder that still holds a file and leaves that file in place.
    EXPECT_FALSE(removeDirectory(narrow(sub)));
    EXPECT_TRUE(pathExists(sub + L"\\f.txt"));
    ASSERT_TRUE(::DeleteFileW((sub + L"\\f.txt").c_str()));
    EXPECT_TRUE(removeDirectory(narrow(sub)));
    EXPECT_FALSE(pathExists(sub));
}

TEST(FileSystem, FolderDeletesRemoveOnlyFilesAndFailAsDeleteFileDoes) {
    ScratchFolder folder;
    const std::wstring unicodeName = L"r\u00e9sum\u00e9 \u65e5\u672c.txt";
    // The trailing backslash on "empty" makes it a folder rather than a file, as the last case
    // relies on.
    makeTree(folder.wide(), {L"plain.txt", unicodeName, L"readonly.txt", L"held.txt", L"empty\\"});
    ASSERT_TRUE(::SetFileAttributesW((folder.wide() + L"\\readonly.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    // holder keeps held.txt open in the default exclusive mode, so the delete below meets a
    // sharing violation.
    File holder;
    ASSERT_TRUE(holder.openReadWrite(folder.utf8() + "\\held.txt"));

    // Each case names a file, says whether the delete must succeed, and gives the expected
    // GetLastError after a refusal.
    struct Case {
        std::wstring name;
        bool deleted;
        DWORD error; // after a refusal; ERROR_SUCCESS when any error will do
    };
    const std::vector<Case> cases = {
        {L"plain.txt", true, ERROR_SUCCESS},
        {unicodeName, true, ERROR_SUCCESS},
        {L"readonly.txt", false, ERROR_ACCESS_DENIED}, // the walk clears read-only only on this error
        {L"held.txt", false, ERROR_SHARING_VIOLATION},
        {L"missing.txt", false, ERROR_FILE_NOT_FOUND},
        {L"empty", false, ERROR_SUCCESS}, // a folder, even an empty one, is never deleted as a file
    };
    FolderForDeletes deletes(folder.utf8());
    for (const Case& c : cases) {
        ::SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(c.deleted, deletes.deleteFile(narrow(c.name))) << narrow(c.name);
        if (!c.deleted && c.error != ERROR_SUCCESS) {
            EXPECT_EQ(c.error, ::GetLastError()) << narrow(c.name);
        }
        // missing.txt never existed, so its presence is not checked. Every other name must exist
        // afterwards exactly when its delete was refused.
        if (c.name != L"missing.txt") {
            EXPECT_EQ(!c.deleted, pathExists(folder.wide() + L"\\" + c.name)) << narrow(c.name);
        }
    }

    FolderForDeletes missingFolder(folder.utf8() + "\\gone");
    // A folder that does not exist gives ERROR_PATH_NOT_FOUND rather than file not found.
    EXPECT_FALSE(missingFolder.deleteFile("plain.txt"));
    EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), ::GetLastError());
}

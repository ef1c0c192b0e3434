#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kProgramFolderHeading = "Executable path:";
inline constexpr std::string_view kImagePathsHeading = "Image Paths:";

// One open image as the path listing shows it.
struct ListedImage {
    std::string path;
    size_t pixelBytes = 0;  // size of the pixel buffer of the image the window shows
};

// The text shown in the help window on Ctrl+P: the program's folder, then
// every image's path and pixel byte count, in the order given. Lines end in
// CR LF, as the edit control wants them.
std::string pathListingText(std::string_view executableDirectory, const std::vector<ListedImage>& images);

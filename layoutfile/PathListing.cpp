/*
 * Builds the listing by appending to one string; every line, the last included, is closed, so with
 * no images the text ends after the second heading.
 */
#include "layoutfile/PathListing.h"

std::string pathListingText(std::string_view executableDirectory, const std::vector<ListedImage>& images) {
    std::string text(kProgramFolderHeading);
    text += "\r\n";
    text += executableDirectory;
    text += "\r\n\r\n";
    text += kImagePathsHeading;
    text += "\r\n";
    for (const ListedImage& image : images) {
        text += image.path;
        text += ' ';
        text += std::to_string(image.pixelBytes);
        text += "\r\n";
    }
    return text;
}

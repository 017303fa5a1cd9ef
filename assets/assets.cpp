// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures live in the resource file built next to this library (see assets.cmake); they
// register themselves at start-up in every program that links orvalin::assets.
namespace orvalin::assets {
int pictureLibraryVersion() {
    return 1;
}
} // namespace orvalin::assets

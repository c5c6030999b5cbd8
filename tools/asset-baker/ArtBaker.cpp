/*
 * Runs the figure, prop, sound and interface bakers over one shared ArtWriter, then returns its
 * running totals and success flag as the summary.
 */
#include "ArtBaker.h"

#include "ArtWriter.h"
#include "FigureBaker.h"
#include "InterfaceArtBaker.h"
#include "PropBaker.h"
#include "SoundBaker.h"

namespace Baker {

ArtBaker::Summary ArtBaker::Bake(const std::filesystem::path& root) {
    ArtWriter writer(root);
    FigureBaker::Bake(writer);
    PropBaker::Bake(writer);
    SoundBaker::Bake(writer);
    InterfaceArtBaker::Bake(writer);
    return {writer.FileCount(), writer.ByteCount(), writer.TriangleCount(), writer.Ok()};
}

} // namespace Baker

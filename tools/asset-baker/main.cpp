// asset-baker: makes the generated art — figure meshes per skin and clip frame with their
// AssetMeshAnimation records, the boss parts and the track props — into one directory, the
// second asset root of a build. Deterministic: the same program writes the same bytes.
// Usage: asset-baker OUTPUT_DIRECTORY
#include "ArtBaker.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: asset-baker OUTPUT_DIRECTORY\n";
        return 2;
    }
    const Baker::ArtBaker::Summary summary = Baker::ArtBaker::Bake(argv[1]);
    std::cout << "asset-baker: " << summary.files << " files, " << summary.bytes << " bytes, "
              << summary.triangles << " triangles in " << argv[1] << '\n';
    return summary.ok ? 0 : 1;
}

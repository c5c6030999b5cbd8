/*
 * Turns id text into shared faces and fonts through two caches that fill on first request. GetFont
 * loads a FontAsset and hands its face ids to MakeFont, which calls GetFace for each; GetFace
 * splits off the collection index, resolves a file and opens it. Failures are cached like
 * successes, so a bad id costs one lookup and one log line, and callers still get a usable Font. A
 * file-level pointer tracks the library that Current returns.
 */
#include "engine/text/FontLibrary.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/text/FontAsset.h"

#include <cassert>
#include <charconv>

namespace Engine {
namespace {

// Non-owning: set by the first constructor that finds it null and cleared by that same library's
// destructor.
FontLibrary* currentLibrary = nullptr;

// Splits "font:path#2" into the id text and the face index (0 without a suffix); false when the
// suffix is no small number.
bool SplitFaceIndex(std::string_view text, std::string_view& id, int& index) {
    // Splits at the last '#': "font:a/b#2" gives id "font:a/b" and index 2. Without a '#', the
    // whole text is the id and the index stays 0.
    const size_t hash = text.rfind('#');
    index = 0;
    id = text;
    if (hash == std::string_view::npos) {
        return true;
    }
    id = text.substr(0, hash);
    const std::string_view digits = text.substr(hash + 1);
    // The end check rejects trailing text such as "2x", and an empty suffix fails as no number.
    // from_chars accepts a minus sign, so the range test must also refuse negatives.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    return error == std::errc() && end == digits.data() + digits.size() && index >= 0 && index < 256;
}

} // namespace

// The atlas is built from _def.atlas, not def.atlas, because def has already been moved from. This
// relies on _def being declared before _atlas.
FontLibrary::FontLibrary(AssetDatabase& assets, FontLibraryDef def)
    : _assets(assets), _def(std::move(def)), _freeType(FontFace::CreateLibrary()), _atlas(_def.atlas) {
    FontAsset::Register(_assets);
    if (!_freeType) {
        Log::Error("Text: FreeType did not start; every text is drawn empty");
    }
    if (currentLibrary == nullptr) {
        currentLibrary = this;
    }
}

FontLibrary::~FontLibrary() {
    // A library that never became current leaves the pointer alone. When the current one goes,
    // another living library is not promoted; only a later constructor can fill the slot.
    if (currentLibrary == this) {
        currentLibrary = nullptr;
    }
}

FontLibrary& FontLibrary::Current() {
    assert(currentLibrary != nullptr && "no FontLibrary exists");
    return *currentLibrary;
}

bool FontLibrary::HasCurrent() {
    return currentLibrary != nullptr;
}

// The full message is the key, so the same id is logged again if its error text differs.
void FontLibrary::LogOnce(const std::string& message) {
    if (_logged.insert(message).second) {
        Log::Error("{}", message);
    }
}

std::optional<std::filesystem::path> FontLibrary::ResolveFace(const AssetId& id) {
    Diagnostics quiet; // a face that is not in the roots is looked for in the system folders
    if (std::optional<std::filesystem::path> file = _assets.Resolve(id, quiet)) {
        return file;
    }
    // Folder order outranks extension order: any matching extension in an earlier folder wins over
    // a later folder. The error_code overload keeps an unreadable path from throwing, so it just
    // counts as not found.
    for (const std::filesystem::path& folder : _def.systemFontFolders) {
        for (const std::string_view extension : AssetKindExtensions(AssetKind::Font)) {
            // Ids have no ".." or empty segment, so the file is inside the folder.
            std::filesystem::path file = folder / (id.Path() + std::string(extension));
            std::error_code error;
            if (std::filesystem::is_regular_file(file, error)) {
                return file;
            }
        }
    }
    return std::nullopt;
}

std::shared_ptr<FontFace> FontLibrary::GetFace(std::string_view text) {
    const std::string key(text);
    // A hit may hold null, which means an earlier attempt failed; it is returned as is, without
    // touching the disk again.
    const auto found = _faces.find(key);
    if (found != _faces.end()) {
        return found->second;
    }
    std::shared_ptr<FontFace> face;
    std::string_view idText;
    int index = 0;
    std::optional<AssetId> id;
    if (!SplitFaceIndex(text, idText, index) || !(id = AssetId::Parse(idText)) ||
        id->Kind() != AssetKind::Font) {
        LogOnce("Text: '" + key + "' is no font face id (\"font:<path>\" or \"font:<path>#<index>\")");
    } else if (std::optional<std::filesystem::path> file = ResolveFace(*id)) {
        std::string error;
        face = FontFace::Open(_freeType, *file, index, error);
        if (!face) {
            LogOnce("Text: font face " + key + ": " + error + "; using the next fallback");
        }
    } else {
        LogOnce("Text: font face " + key +
                " not found in the asset roots or the system font folders; using the "
                "next fallback");
    }
    // Stored even when null, so a font file added later is not noticed by this library.
    _faces.emplace(key, face);
    return face;
}

// Keeps the order of faceIds, since that is the fallback order, and drops faces that are null.
// With none left it still returns a Font, with an empty chain.
Font FontLibrary::MakeFont(const std::string& name, const std::vector<std::string>& faceIds) {
    std::vector<std::shared_ptr<FontFace>> faces;
    for (const std::string& faceId : faceIds) {
        if (std::shared_ptr<FontFace> face = GetFace(faceId)) {
            faces.push_back(std::move(face));
        }
    }
    if (faces.empty()) {
        LogOnce("Text: font " + name + " has no face that opens; its text is drawn empty");
    }
    return Font(name, std::move(faces));
}

const Font& FontLibrary::DefaultFont() {
    if (!_defaultFont) {
        Diagnostics problems;
        const std::optional<AssetId> id = AssetId::Parse(_def.defaultFont);
        // Only a null asset leads to the built-in faces. An asset that loads but whose faces all
        // fail to open still becomes the default font.
        const FontAsset* asset = id ? _assets.LoadData<FontAsset>(*id, problems) : nullptr;
        if (asset != nullptr) {
            _defaultFont = std::make_unique<Font>(MakeFont(_def.defaultFont, asset->faces));
        } else {
            LogOnce("Text: the default font " + _def.defaultFont + " did not load (" + problems.ToString() +
                    "); using the built-in faces");
            _defaultFont = std::make_unique<Font>(MakeFont("built-in", _def.builtInFaces));
        }
    }
    return *_defaultFont;
}

const Font& FontLibrary::GetFont(std::string_view text) {
    // Naming the default font's id explicitly shares the one default object instead of building a
    // second entry in _fonts.
    if (text.empty() || text == _def.defaultFont) {
        return DefaultFont();
    }
    const std::string key(text);
    const auto found = _fonts.find(key);
    if (found != _fonts.end()) {
        return *found->second;
    }
    Diagnostics problems;
    const std::optional<AssetId> id = AssetId::Parse(text);
    // An id that does not parse or is not of kind Data skips loading, leaving problems empty; the
    // log line below then omits the parentheses.
    const FontAsset* asset =
        id && id->Kind() == AssetKind::Data ? _assets.LoadData<FontAsset>(*id, problems) : nullptr;
    std::unique_ptr<Font> font;
    if (asset != nullptr) {
        font = std::make_unique<Font>(MakeFont(key, asset->faces));
    } else {
        LogOnce("Text: font " + key + " did not load" +
                (problems.Empty() ? "" : " (" + problems.ToString() + ")") + "; using the default font");
        // Caches a copy of the default font under the failed id, so later calls hit _fonts. The
        // unique_ptr keeps the returned reference valid when the map rehashes.
        font = std::make_unique<Font>(DefaultFont());
    }
    return *_fonts.emplace(key, std::move(font)).first->second;
}

} // namespace Engine

/*
 * Builds the breed catalogue at start-up and makes dog models from it. loadDogsData turns each
 * numbered catalogue entry into a breed and gives breeds naming the same mesh file one shared mesh
 * set. The dog meshes are not loaded then, but when a factory function holds a breed. The
 * factories find a breed through gDogManager, hold it, and pass its meshes to modelOf, which marks
 * the model as owing a release. Without a manager or a matching breed they return null.
 */
#include "game/dog/TDogManager.h"

#include <algorithm>

#include "engine/Commands.h"
#include "engine/TMesh.h"
#include "game/dog/TDog.h"
#include "game/shell/CatalogueLookup.h"
#include "game/shell/TGame.h"
#include "game/shell/TLoading.h"
#include "game/shell/TOptions.h"
#include "game/shell/globalSnd.h"
#include "platform/Console.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "toolkit/TTxtFile.h"

TDogManagerPtr gDogManager;

namespace {

// Breeds are numbered from 1 in the catalogue: breed 3 with key "id" gives "rasy::rasa3::id".
UString breedKey(int n, UStringView key) {
    return u"rasy::rasa" + IntToText(n) + u"::" + UString(key);
}

// Each key is spelled exactly like its field, in five groups of X, Y, Z and S, so the catalogue
// and this list have to change together.
void readShadows(const TKelFile& file, int n, TDogRase& r) {
    auto f = [&](UStringView key) { return file.getFloat(breedKey(n, key)); };
    r.cienKapieliX = f(u"cienKapieliX");
    r.cienKapieliY = f(u"cienKapieliY");
    r.cienKapieliZ = f(u"cienKapieliZ");
    r.cienKapieliS = f(u"cienKapieliS");
    r.cienSzczotkowaniaX = f(u"cienSzczotkowaniaX");
    r.cienSzczotkowaniaY = f(u"cienSzczotkowaniaY");
    r.cienSzczotkowaniaZ = f(u"cienSzczotkowaniaZ");
    r.cienSzczotkowaniaS = f(u"cienSzczotkowaniaS");
    r.cienKonkursuPieknosciX = f(u"cienKonkursuPieknosciX");
    r.cienKonkursuPieknosciY = f(u"cienKonkursuPieknosciY");
    r.cienKonkursuPieknosciZ = f(u"cienKonkursuPieknosciZ");
    r.cienKonkursuPieknosciS = f(u"cienKonkursuPieknosciS");
    r.cienKonkursuPosluszenstwaX = f(u"cienKonkursuPosluszenstwaX");
    r.cienKonkursuPosluszenstwaY = f(u"cienKonkursuPosluszenstwaY");
    r.cienKonkursuPosluszenstwaZ = f(u"cienKonkursuPosluszenstwaZ");
    r.cienKonkursuPosluszenstwaS = f(u"cienKonkursuPosluszenstwaS");
    r.cienToruX = f(u"cienToruX");
    r.cienToruY = f(u"cienToruY");
    r.cienToruZ = f(u"cienToruZ");
    r.cienToruS = f(u"cienToruS");
}

// The order of kTraits fixes the first index of `cecha`, and the second index picks one of two
// numbers stored under the key: cecha[1][0] is the first number of inteligencja. The int
// conversion cuts off fractions.
void readTraits(const TKelFile& file, int n, TDogRase& r) {
    static const char16_t* const kTraits[5] = {u"posluszenstwo", u"inteligencja", u"sprawnosc",
                                               u"wesolosc", u"czujnosc"};
    for (int t = 0; t < 5; ++t)
        for (int end = 0; end < 2; ++end)
            r.cecha[t][end] =
                int(file.getFloat(breedKey(n, u"cechy::" + UString(kTraits[t])), end));
}

}  // namespace

void TDogManager::setup() {
    loadDogsData();
    fillAngleFactors();
    cien = LoadMesh(u"gfx/3d/cien.b3d");
    EntityTexture(cien, LoadTexture(u"gfx/cien.png", 1));
    HideEntity(cien);
    loadingStep();
}

void TDogManager::loadDogsData() {
    TKelFilePtr file = loadKelFile(u"data/rasy.dat");
    // Must be loaded before the loop, since AddMesh reads the animation ranges from it.
    animFile = loadKelFile(u"data/animacje.dat");
    meshes.clear();
    dogs.clear();
    const int count = file->countListed(u"rasy::ilosc", u"rasy::rasa");
    for (int n = 1; n <= count; ++n) {
        auto rase = std::make_shared<TDogRase>();
        TTxtFilePtr txt = loadTextFileNamedIn(*file, breedKey(n, u"txt"));

        const UString meshPath = file->getString(breedKey(n, u"mesh"));
        // Breeds that name the same file share one set. Its yaw offset and podium value come from
        // the first such breed; those entries of later ones are not read.
        rase->_dogMesh = getMesh(meshPath);
        if (!rase->_dogMesh) {
            rase->_dogMesh = AddMesh(meshPath, *file, n);
            rase->_dogMesh->dodajnikKata = int(file->getFloat(breedKey(n, u"dodajnikKata")));
        }

        readShadows(*file, n, *rase);
        rase->scale = file->getFloat(breedKey(n, u"scale"));
        // `tytul` and `opis` hold line numbers in the breed's text file, not the text itself.
        rase->name = textLine(txt, int(file->getFloat(breedKey(n, u"tytul"))));
        rase->opis = textLine(txt, int(file->getFloat(breedKey(n, u"opis"))));
        rase->id = file->getString(breedKey(n, u"id"));
        for (int i = 0; i < 3; ++i)
            rase->_pos[i] = file->getFloat(breedKey(n, u"pozycja" + IntToText(i)));
        rase->texturePaths = getTexturePaths(*file, n);

        readTraits(*file, n, *rase);
        rase->dodajnikCieniaY = file->getFloat(breedKey(n, u"dodajnikCieniaY"));
        rase->dodajnikCieniaZ = file->getFloat(breedKey(n, u"dodajnikCieniaZ"));
        rase->soundTheme = globalSnd::getDogSoundTheme(file->getString(breedKey(n, u"sound")));
        // A breed without a sound theme is reported but still listed, with a null soundTheme.
        if (!rase->soundTheme)
            ShowMessageBox(AppTitle(), u"Pies : " + rase->name + u" nie ma schematu dźwięków!");
        dogs.push_back(rase);
    }
    loadingStep();
}

TDogMeshPtr TDogManager::getMesh(UStringView path) {
    const UString wanted = UpperCase(path);
    for (const TDogMeshPtr& m : meshes) {
        PrintLine(u"Dm.id : " + m->id);
        if (UpperCase(m->id) == wanted) return m;
    }
    return nullptr;
}

// Does not look for an existing set, so getMesh has to be tried first or the file gets two. The
// set is registered even when the file is missing, and without an animation catalogue its
// animation lists stay empty.
TDogMeshPtr TDogManager::AddMesh(UStringView path, const TKelFile& breedFile, int n) {
    const UString file(path);
    if (FileKind(file) == 0) ShowMessageBox(AppTitle(), u"Nie ma mesha : " + file);
    auto set = std::make_shared<TDogMesh>();
    set->id = file;
    meshes.push_back(set);
    if (animFile) {
        set->animations = readDogAnimations(*animFile, u"animacje", u"ilosc", u"anim", u"End");
        set->_podiumAdd = breedFile.getFloat(breedKey(n, u"podiumAdd"));
        set->sztuczkiAnim = readDogAnimations(*animFile, u"sztuczki", u"i", u"sztuczka", u"end");
    }
    return set;
}

std::vector<UString> TDogManager::getTexturePaths(const TKelFile& breedFile, int n) {
    std::vector<UString> list;
    const int count = breedFile.countListed(breedKey(n, u"tekstury"), breedKey(n, u"tex"));
    for (int k = 1; k <= count; ++k) {
        const UString path = breedFile.getString(breedKey(n, u"tex" + IntToText(k)));
        if (FileKind(path) == 1) {
            list.push_back(path);
        } else {
            ShowMessageBox(AppTitle(), u"Can't find texture : " + path);
            // The empty path holds the place, so later textures keep their index: if tex2 of three
            // is missing, tex3 is still at index 2.
            list.emplace_back();
        }
    }
    return list;
}

TDogRasePtr TDogManager::getRaseById(UStringView id) {
    if (TDogRasePtr rase = findById(dogs, id)) return rase;
    ShowMessageBox(AppTitle(),
                   u"Bad dog rase identifer! There is no dog rase : " + UString(id));
    return nullptr;
}

TDogRasePtr TDogManager::getRaseByNr(int n) {
    if (n < 0 || n >= int(dogs.size())) return nullptr;
    return dogs[size_t(n)];
}

TDogRasePtr TDogManager::getRandomRase() {
    if (dogs.empty()) return nullptr;
    // With five breeds the draw runs from 1 to 5 and becomes an index from 0 to 4.
    return dogs[size_t(RandomInt(1, int(dogs.size())) - 1)];
}

TDogRasePtr TDogManager::getRandomRase(const std::vector<UString>& taken) {
    std::vector<TDogRasePtr> free;
    for (const TDogRasePtr& rase : dogs) {
        const bool used = std::any_of(taken.begin(), taken.end(),
                                      [&](const UString& id) { return UpperCase(id) == UpperCase(rase->id); });
        if (!used) free.push_back(rase);
    }
    if (free.empty()) return getRandomRase();
    return free[size_t(RandomInt(1, int(free.size())) - 1)];
}

TMesh* TDogManager::meshPomocniczy() {
    TMesh* sphere = CreateSphere(8);
    ScaleEntity(sphere, 0, 0, 0);
    PositionEntity(sphere, 0, 0, 0);
    HideEntity(sphere);
    return sphere;
}

namespace {

// A model of a breed just held, drawing the meshes given.
TDogModelPtr modelOf(const TDogRasePtr& rase, TMesh* normal, TMesh* trick) {
    auto model = std::make_shared<TDogModel>();
    for (int i = 0; i < 3; ++i) model->_pos[i] = rase->_pos[i];
    model->_pomRase = rase;
    // The caller has already taken the hold; this flag makes freeMeshes give it back once.
    model->_holdsRase = true;
    model->normal_mesh = normal;
    model->trick_mesh = trick;
    EntityTexture(model->normal_mesh, rase->getTexture(0));
    EntityTexture(model->trick_mesh, rase->getTexture(0));
    model->_pomId = rase->id;
    model->_pomScale = rase->scale;
    model->_dogMesh = rase->_dogMesh;
    model->ms = rase->scale;
    if (gOptions && gOptions->debugMode) model->point = CreateSphere(8);
    // Comes last because it shows the mesh and sizes it from `ms`, which must be set by then.
    model->setNormalModel();
    return model;
}

TMesh* copyOf(TMesh* mesh) { return static_cast<TMesh*>(CopyEntity(mesh)); }

}  // namespace

TDogModelPtr createDogModel(UStringView id, bool tricks) {
    TDogRasePtr rase = gDogManager ? gDogManager->getRaseById(id) : nullptr;
    if (!rase) return nullptr;
    // The hold must come before the meshes are read, because it is what loads them.
    rase->hold(tricks);
    return modelOf(rase, copyOf(rase->mesh), copyOf(rase->sztuczkiMesh));
}

TDogModelPtr createStandingDogModel(UStringView id) {
    TDogRasePtr rase = gDogManager ? gDogManager->getRaseById(id) : nullptr;
    if (!rase) return nullptr;
    rase->hold(false);
    // Takes the loaded mesh over when there is one and copies otherwise. Either way the model owns
    // what it draws, and freeMeshes frees it.
    TMesh* own = rase->takeMesh();
    return modelOf(rase, own ? own : copyOf(rase->mesh), nullptr);
}

TDogModelPtr createRandomDogModel() {
    TDogRasePtr rase = gDogManager ? gDogManager->getRandomRase() : nullptr;
    return rase ? createDogModel(rase->id) : nullptr;
}

TDogModelPtr createRandomDogModel(const std::vector<UString>& taken) {
    TDogRasePtr rase = gDogManager ? gDogManager->getRandomRase(taken) : nullptr;
    return rase ? createDogModel(rase->id) : nullptr;
}

TDogModelPtr createPlayerDogModel() {
    if (!GAME || !GAME->dog || !GAME->dog->rase) return nullptr;
    return createDogModel(GAME->dog->rase->id);
}

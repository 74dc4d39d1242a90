/*
 * Registers the one shared World during static initialisation, before tests run.
 */
#include "DaysPhotosWorld.h"

namespace {
// googletest takes ownership and deletes it.
const auto* const kWorld = ::testing::AddGlobalTestEnvironment(new days_photos::World);
}

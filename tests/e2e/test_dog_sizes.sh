#!/usr/bin/env bash
# The play-through's road with one breed (its id the first argument: the
# smallest and the largest are run), without the random input: wherever the
# road shows the dog it is whole and as high as its screen wants it (the
# play-through's "the dog's sizes" step).
export FURBEL_PLAY_BREED="${1:?breed id}" FURBEL_PLAY_BURSTS=0
exec bash "$(dirname "$0")/play_through.sh"

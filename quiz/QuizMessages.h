// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Error.h"

// The wording of the quiz's own errors: a question table that lacks what a test needs.
namespace kviz::msg {

// --- Questions a test needs ---

// The topic's number and, in the second form, its button's caption.
inline constexpr ErrorKind NoQuestionsForTopic{
    "no-questions-for-topic", "A kérdéstáblában nincs kérdés a(z) %1. témakörhöz."};
inline constexpr ErrorKind NoQuestionsForNamedTopic{
    "no-questions-for-named-topic", "A kérdéstáblában nincs kérdés a(z) %1. témakörhöz („%2”)."};
inline constexpr ErrorKind NoSummaryQuestions{
    "no-summary-questions", "A kérdéstáblában nincs kérdés az 1–4. témakörökhöz, így összefoglaló "
                            "kérdés sem választható."};

// --- The pupil's name before a test ---

inline constexpr ErrorKind PupilNameMissing{"pupil-name-missing",
                                            "Írd be a neved, mielőtt elkezded a tesztet!"};

} // namespace kviz::msg

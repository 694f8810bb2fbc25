// The result of a test, handed to the results sink when the test's grade is first shown. Practice
// is never recorded; what the pupil sees does not depend on whether the result could be stored.
#include "Arithmetic32.h"
#include "TForm1.h"

#include <algorithm>

namespace kviz {

void TForm1::recordTestResult(TestEnd how) {
    TestResult r;
    r.program = profile_.program;
    r.topic = topic;
    if (const TopicButton* b = profile_.topicButton(topic))
        r.topicTitle = b->title.isEmpty() ? b->caption : b->title;
    // testNo has passed the test's length once the last question's "Tovább" ended the test.
    r.questions = std::min(testNo, profile_.testLength);
    r.points = points;
    r.maxPoints = maxPoints;
    r.percent = maxPoints != 0 ? percentOf(points, maxPoints) : 0;
    r.grade = controls_[QStringLiteral("jegy")].text;
    if (profile_.elapsedClock)
        r.secondsUsed = add32(mul32(elapsedMinutes, 60), elapsedSeconds);
    r.end = how;
    results_->record(r);
}

} // namespace kviz

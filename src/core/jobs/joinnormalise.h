#pragma once

// The re-encoding join of clips that differ: every clip brought to the first clip's picture
// and sound, then the concat filter. Internal to the join plan (planJoin decides when it is used).

#include "core/jobs/joinclipfacts.h"
#include "core/jobs/joinfields.h"
#include "core/jobs/joinplan.h"
#include "core/media/outputcontainer.h"

#include <QSize>

#include <optional>

namespace qor::joining {

// The box is the size asked for; nothing keeps the first picture's size. The fields of
// interlaced clips are kept or deinterlaced as joinFields() decided.
JoinPlan normalisedPlan(const JoinPlanRequest &request, const OutputContainer &container,
                        const std::optional<QSize> &box, const JoinFields &fields);

} // namespace qor::joining

#pragma once

// The re-encoding join of clips that differ: every clip brought to the first clip's picture
// and sound, then the concat filter. Internal to the join plan (planJoin decides when it is used).

#include "core/join/joinclipfacts.h"
#include "core/join/joinfields.h"
#include "core/join/joinplan.h"
#include "core/media/outputcontainer.h"

#include <QSize>

#include <optional>

namespace qor::joining {

// The box is the size asked for; nothing keeps the first picture's size. The fields of
// interlaced clips are kept or deinterlaced as joinFields() decided.
JoinPlan normalisedPlan(const JoinPlanRequest &request, const OutputContainer &container,
                        const std::optional<QSize> &box, const JoinFields &fields);

} // namespace qor::joining

#pragma once
// The services kit's outcome of one rewarded video; only Finished grants.
enum class VideoOutcome { Failed = 0, FailedNoInternet = 1, Skipped = 2, Finished = 3 };

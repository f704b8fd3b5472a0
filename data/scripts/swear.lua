-- Words the name filter replaces. From: a word or a list of words ('?' matches any one
-- character, case is ignored); To: the replacement, "-" when left out.
Swear = {
	{ From = "grumbleweed" },
	{ From = "snarf", To = "***" },
	{ From = { "blorp", "fl?bber", "quonk" }, To = "-" },
}

-- Journal entries: every row adds a page to the entry of its ID.
Journal = {
   { ID = "lamp_notes", Type = "story", Group = "lighthouse", Title = "JOURNAL_LAMP_TITLE", Body = "JOURNAL_LAMP_1" },
   { ID = "lamp_notes", Title = "JOURNAL_LAMP_TITLE", Body = "JOURNAL_LAMP_2" },
}

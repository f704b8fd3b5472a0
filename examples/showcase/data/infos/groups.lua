-- Item groups: their description and the words for one, several and none of them.
Groups = {
   { Name = "tools", Description = "GROUP_TOOLS", Singular = "GROUP_TOOLS_ONE", Plural = "GROUP_TOOLS_MANY", Zero = "GROUP_TOOLS_NONE" },
   { Name = "shells", Description = "GROUP_SHELLS", Singular = "GROUP_SHELLS_ONE", Plural = "GROUP_SHELLS_MANY", Zero = "GROUP_SHELLS_NONE" },
   { Name = "lamp_parts", Description = "GROUP_LAMP_PARTS", Singular = "GROUP_LAMP_PARTS_ONE", Plural = "GROUP_LAMP_PARTS_MANY", Zero = "GROUP_LAMP_PARTS_NONE" },
}

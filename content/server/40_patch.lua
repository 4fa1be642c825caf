-- The patch server's texts: the redirect list and the setup text.
--
-- The redirect list maps each build's redirect tag to its bundle path; the sample
-- build's tag is "zy1twandroid" (the login screen shows it as "zy1tw"). Lines after "default" are never read.
-- The setup text points the client at this process's login server.
local function Base()
    return "http://" .. server.host .. ":" .. server.http_port
end

Server.Http("/patch/zy1_tw.txt", function()
    return table.concat({
        "# tag=bundle path",
        "zy1twios=" .. Base() .. "/patch/ios/",
        "zy1twandroid=" .. Base() .. "/patch/",
        "default=" .. Base() .. "/patch/",
        "zy1twandroid=" .. Base() .. "/never/",
    }, "\n") .. "\n"
end)

Server.Http("/patch/Android/setup.txt", function()
    return table.concat({
        "# setup of the sample world",
        "review=0",
        "LinkReviewPage=1",
        "ios_version=1",
        "android_version=1   # lowest accepted build",
        "login=" .. server.host,
        "port=" .. server.login_port,
        "friday_update_url=" .. Base() .. "/update/friday",
        "ios_update_url=" .. Base() .. "/update/ios?from=setup",
        "android_update_url=market://details?id=com.tessora.zy1tw",
        "xapk_update_url=" .. Base() .. "/update/xapk",
    }, "\n") .. "\n"
end)

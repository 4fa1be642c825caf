-- The news page the login screen opens in the SDK's web view: a small page of
-- this process's own, so the sample world's news opens something real.
local NEWS = {
    { date = "2026-12-18", title = "新人團體出道", text = "新人團體在今天的發表會上首次亮相。" },
    { date = "2026-12-15", title = "冬季活動預告", text = "雪夜演唱會即將開幕，敬請期待。" },
}

local function Escape(text)
    return (text:gsub("[&<>\"]", { ["&"] = "&amp;", ["<"] = "&lt;", [">"] = "&gt;", ["\""] = "&quot;" }))
end

Server.Http("/lumora/ingame/ingame_news.php", function()
    local items = {}
    for _, n in ipairs(NEWS) do
        items[#items + 1] = "<li><time>" .. Escape(n.date) .. "</time> <h2>" .. Escape(n.title) .. "</h2><p>" ..
                            Escape(n.text) .. "</p></li>"
    end
    return table.concat({
        "<!DOCTYPE html>",
        "<html lang=\"zh-Hant\"><head><meta charset=\"utf-8\"><title>最新消息</title></head>",
        "<body><h1>最新消息</h1><ul>", table.concat(items), "</ul></body></html>",
    }, "\n") .. "\n", "text/html; charset=utf-8"
end)

// The stand-in player of VideoService.
(() => {
    const PLAYING = 1, PAUSED = 2, CUED = 5;
    const BAD_ID = 2;
    const SILENCE = "data:audio/wav;base64,UklGRigAAABXQVZFZm10IBAAAAABAAEAQB8AAEAfAAABAAgAZGF0YQQAAACAgICA";

    const callsAddress = new URL("/player_calls", document.currentScript.src);
    let lastNote = Promise.resolve();

    function note(name, values) {
        const body = name + " " + JSON.stringify(values);
        lastNote = lastNote.then(() => fetch(callsAddress, { method: "POST", mode: "no-cors", body }));
    }

    function Player(elementId, { events }) {
        const card = document.getElementById(elementId);
        card.style.cssText += "display: grid; place-items: center; background: #24466b; color: white;"
            + "font: 7vh sans-serif";
        let id = "", time = 0, state = CUED, failed = false;

        function enter(newState) {
            state = newState;
            events.onStateChange?.({ data: state });
        }

        // Like a real video, this one plays only where the page may make sound without a tap.
        const start = () => new Audio(SILENCE).play().then(() => enter(PLAYING));

        function load(newId, position) {
            [id, time] = [newId, position];
            failed = !/^[\w-]+$/.test(id);
            failed ? events.onError?.({ data: BAD_ID }) : start();
        }

        const functions = {
            loadVideoById: load,
            loadVideoByUrl: (url, position) => load(new URL(url).pathname.split("/").pop(), position),
            playVideo: start,
            pauseVideo: () => enter(PAUSED),
            stopVideo() {
                if (failed) {
                    throw new Error("There is no video to stop.");
                }
                enter(CUED);
            },
            seekTo: position => time = position,
            mute() {},
            unMute() {}
        };
        for (const [name, action] of Object.entries(functions)) {
            this[name] = (...values) => {
                note(name, values);
                action(...values);
            };
        }

        setInterval(() => {
            time += state === PLAYING ? 0.1 : 0;
            card.textContent = `${id} at ${time.toFixed(1)} s`;
        }, 100);
        note("new Player", []);
        setTimeout(() => events.onReady({}));
    }

    window.YT = { Player };
    onYouTubeIframeAPIReady();
})();

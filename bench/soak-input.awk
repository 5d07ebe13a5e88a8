# The soak's scripted input: random drags and debug keys over FRAMES frames, the same for the same SEED.
# `./blacktop.sh soak` writes it into the build folder; it is never kept in the repository.
BEGIN {
    srand(SEED)
    frame = 30
    while (frame < FRAMES) {
        if (rand() < 0.25) {
            key = 1 + int(rand() * 7)
            printf "{\"frame\": %d, \"key\": \"%d\"}\n", frame, key
            # A frozen clock would freeze the rest of the soak too.
            if (key == 2) printf "{\"frame\": %d, \"key\": \"3\"}\n", frame + 20
            frame += 40
        } else {
            x = 100 + int(rand() * 880); y = 200 + int(rand() * 1200)
            printf "{\"frame\": %d, \"pointer\": \"down\", \"x\": %d, \"y\": %d}\n", frame, x, y
            moves = 1 + int(rand() * 5)
            for (i = 0; i < moves; ++i) {
                frame += 5 + int(rand() * 60)
                printf "{\"frame\": %d, \"pointer\": \"move\", \"x\": %d, \"y\": %d}\n", frame, \
                       x - 200 + int(rand() * 400), y - 200 + int(rand() * 400)
            }
            frame += 5 + int(rand() * 60)
            printf "{\"frame\": %d, \"pointer\": \"up\"}\n", frame
            frame += 5 + int(rand() * 30)
        }
    }
}

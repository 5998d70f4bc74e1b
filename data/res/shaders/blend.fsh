// Colour blend: the vertex colour laid over the texture by half instead of multiplied.
// Both are premultiplied, so each is brought to the other's alpha before mixing.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_color;
varying vec2 v_texCoord;

uniform sampler2D u_texture;

void main()
{
    vec4 t = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(mix(t.rgb * v_color.a, v_color.rgb * t.a, 0.5), t.a * v_color.a);
}
